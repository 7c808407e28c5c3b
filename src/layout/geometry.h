#pragma once

// Where the game draws on its 800 x 600 window, shared by the game, the
// generator that paints the pictures to fit and the tests of those pictures.
constexpr int windowWidth = 800;
constexpr int windowHeight = 600;
constexpr const char* windowTitle = "Zimbrello";

// The playfield's columns, 170 pixels apart.
constexpr int columnCount = 4;
constexpr int columnSpacing = 170;

constexpr int fruitX(int column) { return columnSpacing * column + 140; }
constexpr int cupX(int column) { return columnSpacing * column + 100; }
constexpr int thumbX(int column) { return columnSpacing * column + 80; }
constexpr int resultAnimX(int column) { return columnSpacing * column + 63; }

constexpr int spawnY = 50;
constexpr int landingY = 260;
constexpr int cupY = 310;
constexpr int resultAnimY = 220;

// A cup holds four slots, 54 pixels apart.
constexpr int slotSpacing = 54;
// The y of the slot that a cup's next fruit fills when its top index is `top`
// (-1 for an empty cup): 480, 426, 372, 318.
constexpr int slotY(int top) { return 426 - slotSpacing * top; }

// Order thumbnails: the top entry at thumbTopY, the others below it.
constexpr int thumbTopY = 430;
constexpr int thumbSpacing = 30;

// The HUD's texts along the top band, and one life icon per life.
constexpr int hudY = -2;
constexpr int scoreLabelX = 55;
constexpr int scoreX = 185;
constexpr int livesLabelX = 310;
constexpr int lifeX = 420;
constexpr int lifeSpacing = 36;
constexpr int lifeY = 9;

// The final score on the game-over screen: centred on x, its top at y.
constexpr int finalScoreX = 612;
constexpr int finalScoreY = 295;
