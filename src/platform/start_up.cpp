/*
 * Wraps Allegro's set-up calls as single steps that fill the shared display, frameTimer and
 * eventQueue. Allegro must be initialised before the rest, and the window must exist before its
 * title, icon or event source is used. The keyboard has to be installed before startEventQueue
 * asks for its event source.
 */
#include "platform/start_up.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_ttf.h>

#include "layout/geometry.h"
#include "layout/timer.h"
#include "platform/asset_slots.h"
#include "platform/assets.h"
#include "platform/game_folder.h"
#include "platform/runtime.h"

bool startAllegro() {
  if (!al_init()) return false;
  enterGameFolder();
  return true;
}

bool startImageAddon() { return al_init_image_addon(); }

bool openWindow() {
  display = al_create_display(windowWidth, windowHeight);
  return display != nullptr;
}

void setWindowTitle(const char* title) { al_set_window_title(display, title); }

// Either picture may be null; it is then skipped and start-up goes on without it.
void showLoadingPicture() {
  loadStage(LoadStage::loadingScreen);
  ALLEGRO_BITMAP* loadingImage = loadedPicture({GameFile::loadingImage});
  ALLEGRO_BITMAP* iconImage = loadedPicture({GameFile::iconImage});
  if (loadingImage) al_draw_bitmap(loadingImage, 0, 0, 0);
  if (iconImage) al_set_display_icon(display, iconImage);
}

bool installMouse() { return al_install_mouse(); }

void startFontAddons() {
  al_init_font_addon();
  al_init_ttf_addon();
}

bool installAudio() { return al_install_audio(); }

bool startAudioCodecs() { return al_init_acodec_addon(); }

bool reserveEffectVoice() { return al_reserve_samples(1); }

bool installKeyboard() { return al_install_keyboard(); }

void showFirstFrame() {
  al_flip_display();
  al_clear_to_color(al_map_rgb(0, 0, 0));
}

void startEventQueue() {
  // Allegro takes seconds per tick, so 60 ticks a second gives about 0.0167; the 1.0 keeps the
  // division from truncating to zero.
  frameTimer = al_create_timer(1.0 / ticksPerSecond);
  eventQueue = al_create_event_queue();
  al_register_event_source(eventQueue, al_get_timer_event_source(frameTimer));
  al_start_timer(frameTimer);
  al_register_event_source(eventQueue, al_get_keyboard_event_source());
  al_register_event_source(eventQueue, al_get_display_event_source(display));
}

void closeWindow() { al_destroy_display(display); }

// The queue goes first, while the timer and display registered with it still exist.
void shutDown() {
  al_destroy_event_queue(eventQueue);
  al_destroy_timer(frameTimer);
  al_destroy_display(display);
  releaseAtShutdown();
}
