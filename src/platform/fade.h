#pragma once

#include <vector>

#include "layout/catalogue.h"

// The levels of the fade steps: fadeOut darkens by v = 0, 10, ..., 250;
// a fade-in brightens by s = 0, step, 2 * step, ... up to 255, step capped at
// 15.
std::vector<int> fadeOutLevels();
std::vector<int> fadeInLevels(int step);

// Each fade runs in full, one event of the shared queue per fade step, which
// it drops.

// Darkens what the back buffer holds now.
void fadeOut();
// Brings a loaded full-window picture up from black; one that failed to load
// keeps the fade's pacing on black. Nothing is cleared or flipped after the
// last step: the next screen step redraws.
void fadeInPicture(GameFile picture, int step);
// Brings what the current step has drawn, not yet flipped, up from black.
void fadeInBackBuffer(int step);
