#pragma once

#include "paint.h"

// Paints one fruit so that it fills the box of half-size r around centre.
using FruitPainter = void (*)(Pt centre, float r);

struct FruitKind {
  const char* name;  // file name stem under bitmaps/frutas/
  FruitPainter paint;
};

// In the game's fruit order: lemon, tangerine, cherry, apple, grape,
// watermelon, strawberry.
constexpr int fruitCount = 7;
extern const FruitKind fruitKinds[fruitCount];
