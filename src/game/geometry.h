#pragma once

// Where things stand on the 800 x 600 playfield. Columns are 170 pixels apart.
constexpr int columnSpacing = 170;

constexpr int fruitX(int column) { return columnSpacing * column + 140; }
constexpr int cupX(int column) { return columnSpacing * column + 100; }
constexpr int thumbX(int column) { return columnSpacing * column + 80; }
constexpr int resultAnimX(int column) { return columnSpacing * column + 63; }

constexpr int spawnY = 50;
constexpr int landingY = 260;
constexpr int cupY = 310;
constexpr int resultAnimY = 220;

// The y of the slot that a cup's next fruit fills when its top index is `top`
// (-1 for an empty cup): 480, 426, 372, 318.
constexpr int slotY(int top) { return 426 - 54 * top; }
