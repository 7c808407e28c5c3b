/*
 * Copies the back buffer by drawing it into a new window-sized bitmap.
 */
#include "layout/geometry.h"
#include "platform/back_buffer_snapshot.h"
#include "platform/runtime.h"

OwnedBitmap snapshotBackBuffer() {
  OwnedBitmap snapshot(al_create_bitmap(windowWidth, windowHeight));
  if (!snapshot) return nullptr;
  al_set_target_bitmap(snapshot.get());
  al_draw_bitmap(al_get_backbuffer(display), 0, 0, 0);
  // Without this, later drawing would land in the snapshot.
  al_set_target_backbuffer(display);
  return snapshot;
}
