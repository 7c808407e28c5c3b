#pragma once

#include <vector>

#include "platform/screen_loop.h"

// The menu's answers.
constexpr int menuQuit = 0;
constexpr int menuPlay = 1;
constexpr int menuHelp = 2;

// The buttons painted into the menu and help pictures.
const std::vector<Button>& menuButtons();
const std::vector<Button>& helpButtons();

// Answers menuPlay, menuHelp or menuQuit (also on a window close).
int runMenu();
// Answers true for back to the menu, false for a window close.
bool runHelp();
