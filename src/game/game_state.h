#pragma once

#include <array>
#include <cstdint>

#include "game/bounded_stack.h"
#include "game/rules.h"
#include "layout/catalogue.h"
#include "layout/geometry.h"

struct Fruit {
  FruitType type = -1;
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const Fruit&) const = default;
};

using Cups = std::array<BoundedStack<Fruit>, columnCount>;
using Orders = std::array<BoundedStack<FruitType>, columnCount>;

// The copy of the last landed fruit on its way down into its cup.
struct DropAnimation {
  std::int32_t column = -1;  // -1 while none runs
  Fruit fruit;
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const DropAnimation&) const = default;
};

// The result shown over a judged cup.
struct ResultAnimation {
  std::int32_t frame = -1;  // the step it has reached, 0..42; -1 while none runs
  std::int32_t column = 0;  // the column it plays over
  std::int32_t set = 0;     // which of the four animations, 0..3
  bool operator==(const ResultAnimation&) const = default;
};

// The complete state of one game, a plain value: a copy is a snapshot.
struct GameState {
  Cups cups;
  Orders orders;
  std::array<bool, columnCount> orderReady{};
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
  DropAnimation drop;
  ResultAnimation resultAnimation;
  bool gameOver = false;
  bool operator==(const GameState&) const = default;
};
