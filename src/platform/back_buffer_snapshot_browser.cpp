#include "layout/geometry.h"
#include "platform/fade.h"
#include "platform/runtime.h"

// The page's picture has no alpha channel, and WebGL copies such a picture
// only into a texture without one, which Allegro's WebGL keeps in 16 bits: the
// back buffer is read into memory instead, and that copy made a texture.
OwnedBitmap snapshotBackBuffer() {
  const int flags = al_get_new_bitmap_flags();
  al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
  OwnedBitmap snapshot(al_create_bitmap(windowWidth, windowHeight));
  al_set_new_bitmap_flags(flags);
  if (!snapshot) return nullptr;
  al_set_target_bitmap(snapshot.get());
  al_draw_bitmap(al_get_backbuffer(display), 0, 0, 0);
  al_set_target_backbuffer(display);
  al_convert_bitmap(snapshot.get());
  return snapshot;
}
