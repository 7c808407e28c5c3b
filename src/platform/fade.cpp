/*
 * Steps through a list of levels, redrawing the whole picture at each, then waiting for an event
 * and flipping. Fades of the back buffer work from a snapshot taken first, because every level
 * clears the buffer.
 */
#include "platform/fade.h"

#include <allegro5/allegro.h>

#include <algorithm>

#include "platform/asset_slots.h"
#include "platform/back_buffer_snapshot.h"
#include "platform/next_event.h"

namespace {

constexpr int fadeOutStep = 10;
constexpr int maxFadeInStep = 15;

// 255 is reached only when step divides it: 15 ends on 255, 10 on 250. The step must be positive,
// or the level would never climb past 255.
std::vector<int> levelsUpTo255(int step) {
  std::vector<int> levels;
  for (int level = 0; level <= 255; level += step) levels.push_back(level);
  return levels;
}

// Each fade step is paced by one event of the shared queue, which is dropped.
void waitAndFlip() {
  nextEvent();
  al_flip_display();
}

void fadeIn(ALLEGRO_BITMAP* picture, int step) {
  for (int s : fadeInLevels(step)) {
    al_clear_to_color(al_map_rgb(0, 0, 0));
    if (picture) al_draw_tinted_bitmap(picture, al_map_rgba(s, s, s, s), 0, 0, 0);
    waitAndFlip();
  }
}

}  // namespace

std::vector<int> fadeOutLevels() { return levelsUpTo255(fadeOutStep); }

std::vector<int> fadeInLevels(int step) { return levelsUpTo255(std::min(step, maxFadeInStep)); }

void fadeOut() {
  const OwnedBitmap snapshot = snapshotBackBuffer();
  for (int v : fadeOutLevels()) {
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    if (snapshot) {
      // At v = 250 the colours are scaled by 5/255, so the last frame is almost black.
      al_draw_tinted_bitmap(snapshot.get(), al_map_rgba(255 - v, 255 - v, 255 - v, v), 0, 0, 0);
    }
    waitAndFlip();
  }
}

void fadeInPicture(GameFile picture, int step) { fadeIn(loadedPicture({picture}), step); }

void fadeInBackBuffer(int step) {
  const OwnedBitmap snapshot = snapshotBackBuffer();
  fadeIn(snapshot.get(), step);
}
