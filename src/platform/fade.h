#pragma once

#include <allegro5/allegro.h>

#include <memory>
#include <vector>

// The levels of the fade steps: fadeOut darkens by v = 0, 10, ..., 250;
// fadeIn brightens by s = 0, step, 2 * step, ... up to 255, step capped at 15.
std::vector<int> fadeOutLevels();
std::vector<int> fadeInLevels(int step);

struct BitmapRelease {
  void operator()(ALLEGRO_BITMAP* bitmap) const { al_destroy_bitmap(bitmap); }
};
using OwnedBitmap = std::unique_ptr<ALLEGRO_BITMAP, BitmapRelease>;

// A copy of what the current step has drawn so far, not yet flipped. Null
// when the bitmap cannot be made: a fade of null keeps its pacing but draws
// nothing.
OwnedBitmap snapshotBackBuffer();

// Darkens what the back buffer holds now, one event per fade step.
void fadeOut();
// Brings picture up from black, one event per fade step. Nothing is cleared
// or flipped after the last step: the caller's next step redraws.
void fadeIn(ALLEGRO_BITMAP* picture, int step);
