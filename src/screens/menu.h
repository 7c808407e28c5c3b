#pragma once

#include <vector>

#include "platform/screen_loop.h"

// The buttons painted into the menu and help pictures.
const std::vector<Button>& menuButtons();
const std::vector<Button>& helpButtons();

// Answers play, help, quit or windowClosed.
NextScreen runMenu();
// Answers menu (its back button) or windowClosed.
NextScreen runHelp();
