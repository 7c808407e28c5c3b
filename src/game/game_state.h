#pragma once

#include <cstdint>

#include "game/bounded_stack.h"
#include "game/rules.h"
#include "layout/catalogue.h"
#include "layout/geometry.h"

struct Fruit {
  FruitType type = -1;
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// The complete state of one game. Cups are declared before orders so that the
// orders are released first.
struct GameState {
  BoundedStack<Fruit> cups[columnCount];
  BoundedStack<FruitType> orders[columnCount];
  bool orderReady[columnCount] = {false, false, false, false};
  std::int32_t score = 0;
  std::int32_t lives = startLives;
  std::int32_t fallSpeed = startFallSpeed;
  float speedRamp = startSpeedRamp;
  std::int32_t rampCounter = 0;
  bool needFruit = true;
  Fruit falling;
  std::int32_t column = 0;
  bool keyLatch = false;
  bool fastDrop = false;
  std::int32_t dropColumn = -1;
  Fruit dropping;
  std::int32_t dropX = 0;
  std::int32_t dropY = 0;
  std::int32_t animFrame = -1;
  std::int32_t animColumn = 0;
  std::int32_t animSet = 0;
  bool gameOver = false;
};
