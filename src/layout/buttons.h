#pragma once

// The hit rectangles of the buttons painted into the full-window pictures;
// every bound is inclusive.
struct HitRect {
  int left;
  int top;
  int right;
  int bottom;
};

constexpr HitRect menuPlayButton{128, 500, 293, 549};
constexpr HitRect menuHelpButton{316, 500, 482, 549};
constexpr HitRect menuQuitButton{506, 500, 671, 549};
constexpr HitRect helpBackButton{29, 484, 200, 549};
constexpr HitRect playfieldBackButton{5, 10, 35, 37};
constexpr HitRect gameOverBackButton{538, 396, 683, 454};

// Every button by the name that the tools and the tests know it by.
struct NamedButton {
  const char* name;
  HitRect area;
};

inline constexpr NamedButton namedButtons[] = {
    {"menuPlay", menuPlayButton},           {"menuHelp", menuHelpButton},
    {"menuQuit", menuQuitButton},           {"helpBack", helpBackButton},
    {"playfieldBack", playfieldBackButton}, {"gameOverBack", gameOverBackButton},
};
