#include <cstring>

#include "layout/geometry.h"
#include "platform/back_buffer_snapshot.h"
#include "platform/runtime.h"

namespace {

constexpr int pixelFormat = ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE;

// Copies the back buffer's pixels into a picture held in memory, row by row:
// one read from the screen, and no blending, which the page's thread would
// otherwise spend long enough on to starve its sound.
bool copyBackBufferInto(ALLEGRO_BITMAP* picture) {
  ALLEGRO_BITMAP* backBuffer = al_get_backbuffer(display);
  const ALLEGRO_LOCKED_REGION* from =
      al_lock_bitmap(backBuffer, pixelFormat, ALLEGRO_LOCK_READONLY);
  if (!from) return false;
  const ALLEGRO_LOCKED_REGION* to = al_lock_bitmap(picture, pixelFormat, ALLEGRO_LOCK_WRITEONLY);
  if (to) {
    for (int y = 0; y < windowHeight; ++y) {
      std::memcpy(static_cast<char*>(to->data) + y * to->pitch,
                  static_cast<const char*>(from->data) + y * from->pitch,
                  static_cast<size_t>(windowWidth) * from->pixel_size);
    }
    al_unlock_bitmap(picture);
  }
  al_unlock_bitmap(backBuffer);
  return to != nullptr;
}

}  // namespace

// The page's picture has no alpha channel, and WebGL copies such a picture
// only into a texture without one, which Allegro's WebGL keeps in 16 bits: the
// back buffer is read into memory instead, and that copy made a texture.
OwnedBitmap snapshotBackBuffer() {
  const int flags = al_get_new_bitmap_flags();
  al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
  OwnedBitmap snapshot(al_create_bitmap(windowWidth, windowHeight));
  al_set_new_bitmap_flags(flags);
  if (!snapshot || !copyBackBufferInto(snapshot.get())) return nullptr;
  al_convert_bitmap(snapshot.get());
  return snapshot;
}
