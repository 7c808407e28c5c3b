#pragma once

#include "layout/catalogue.h"
#include "paint.h"

// Paints one fruit so that it fills the box of half-size r around centre.
using FruitPainter = void (*)(Pt centre, float r);

// In the game's fruit order: lemon, tangerine, cherry, apple, grape,
// watermelon, strawberry.
constexpr int fruitCount = fruitKindCount;
extern const FruitPainter fruitPainters[fruitCount];
