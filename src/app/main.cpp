#include <allegro5/allegro.h>
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/load_failures.h"
#include "layout/geometry.h"
#include "platform/allegro_end.h"
#include "platform/assets.h"
#include "platform/fade.h"
#include "platform/runtime.h"
#include "screens/menu.h"
#include "screens/run_game.h"

namespace {

constexpr int startupFailed = -1;

int fail(const char* message) {
  std::fputs(message, stderr);
  return startupFailed;
}

// Once the window is open, a start-up failure releases, before it returns,
// everything Allegro holds: the display, pictures, fonts, samples and the
// drivers. Left to Allegro's exit handler, the display would be destroyed after
// the graphics driver's own exit handlers had freed memory that it reads.
void releaseStartup() {
  al_destroy_display(display);
  endAllegro(startupFailed);
}

int failWithWindowOpen(const char* message) {
  const int status = fail(message);
  releaseStartup();
  return status;
}

// The message of a required file of the stage that failed, on its stream.
int failWithWindowOpen(LoadStage stage) {
  const StartupFailure failure = failureOf(stage);
  std::fputs(failure.message, failure.stream == Stream::standardOutput ? stdout : stderr);
  releaseStartup();
  return startupFailed;
}

void showLoadingPicture() {
  loadStage(LoadStage::loadingScreen);
  ALLEGRO_BITMAP* loadingImage = loadedPicture({GameFile::loadingImage});
  ALLEGRO_BITMAP* iconImage = loadedPicture({GameFile::iconImage});
  // Reaches the screen at the first flip, once everything is loaded.
  if (loadingImage) al_draw_bitmap(loadingImage, 0, 0, 0);
  if (iconImage) al_set_display_icon(display, iconImage);
}

void fadeInPicture(GameFile name) { fadeIn(loadedPicture({name}), 10); }

void startEventQueue() {
  frameTimer = al_create_timer(1.0 / 60);
  eventQueue = al_create_event_queue();
  al_register_event_source(eventQueue, al_get_timer_event_source(frameTimer));
  al_start_timer(frameTimer);
  al_register_event_source(eventQueue, al_get_keyboard_event_source());
  al_register_event_source(eventQueue, al_get_display_event_source(display));
}

// Menu, then a game or the help screen, until the player quits or closes the
// window.
void runScreenSequence() {
  NextScreen next = NextScreen::menu;
  for (;;) {
    switch (next) {
      case NextScreen::menu:
        fadeInPicture(GameFile::menuImage);
        next = runMenu();
        break;
      case NextScreen::play:
        next = runGame();
        break;
      case NextScreen::help:
        fadeInPicture(GameFile::helpImage);
        next = runHelp();
        break;
      case NextScreen::quit:
      case NextScreen::windowClosed:
        return;
    }
  }
}

void shutDown() {
  al_destroy_event_queue(eventQueue);
  al_destroy_timer(frameTimer);
  al_destroy_display(display);
  releaseAtShutdown();
}

}  // namespace

int main() {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  // Registers Allegro's own shutdown to run at exit, for a failure before the
  // window opens; once it is open, endAllegro runs that shutdown itself.
  if (!al_init()) return fail("failed to initialize allegro!\n");
  if (!al_init_image_addon()) return fail("failed to init image addon!\n");
  display = al_create_display(windowWidth, windowHeight);
  if (!display) return fail("failed to create display!\n");
  al_set_window_title(display, "Zimbrello");
  showLoadingPicture();
  if (!al_install_mouse()) return failWithWindowOpen("Error installing mouse.\n");
  al_init_font_addon();
  al_init_ttf_addon();
  if (!al_install_audio()) return failWithWindowOpen("failed to initialize audio!\n");
  if (!al_init_acodec_addon()) return failWithWindowOpen("failed to initialize audio codecs!\n");
  if (!al_reserve_samples(1)) return failWithWindowOpen("failed to reserve samples!\n");
  if (!loadStage(LoadStage::fonts)) return failWithWindowOpen(LoadStage::fonts);
  if (!al_install_keyboard()) return failWithWindowOpen("failed to initialize the keyboard!\n");
  if (!loadStage(LoadStage::pictures)) return failWithWindowOpen(LoadStage::pictures);
  loadStage(LoadStage::resultFrames);
  if (!loadStage(LoadStage::sounds)) return failWithWindowOpen(LoadStage::sounds);
  al_flip_display();
  al_clear_to_color(al_map_rgb(0, 0, 0));
  startEventQueue();
  runScreenSequence();
  shutDown();
  endAllegro(0);
  return 0;
}
