#pragma once

#include "canvas.h"

// The cup picture: the game draws it at (170 c + 100, 310) over the fruits,
// which stand at x 170 c + 140 (40 px into the picture) in slots 54 px apart
// from y 480 down to 318 (8 px into it), and beside the order thumbnails at
// x 170 c + 80.
constexpr int cupWidth = 132;
constexpr int cupHeight = 244;
void paintCup();

// The full-window pictures, 800 x 600.
void paintLoading(Canvas& canvas);
void paintPlayfield(Canvas& canvas);
void paintGameOver(Canvas& canvas);
void paintMenu(Canvas& canvas);
void paintHelp(Canvas& canvas);
