#pragma once

#include <allegro5/allegro.h>

#include <memory>

struct BitmapRelease {
  void operator()(ALLEGRO_BITMAP* bitmap) const { al_destroy_bitmap(bitmap); }
};
using OwnedBitmap = std::unique_ptr<ALLEGRO_BITMAP, BitmapRelease>;

// A copy of what the current step has drawn so far, not yet flipped. Null
// when the bitmap cannot be made: a fade of null keeps its pacing but draws
// nothing. The desktop and the browser copy it each their own way.
OwnedBitmap snapshotBackBuffer();
