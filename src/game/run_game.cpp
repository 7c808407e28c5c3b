/*
 * Plays one game from start to end and answers where to go next. runGame owns the state, the
 * output and the random source and lends them to playUntilLeaving, which runs one step per event
 * and returns why it stopped. A loss leads on to the game-over screen; the other two ends return
 * at once. The music instance is kept in the state and is destroyed on each of these paths.
 */
#include "game/run_game.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>

#include <vector>

#include "app/assets.h"
#include "app/runtime.h"
#include "app/screen_loop.h"
#include "game/game_state.h"
#include "game/output.h"
#include "game/random.h"
#include "game/step.h"
#include "screens/fade.h"

namespace {

constexpr int firstStepFadeInStep = 10;
constexpr int gameOverFadeInStep = 15;
constexpr int backToMenu = 1;
// Must differ from backToMenu, since runGameOverScreen tells the two apart by comparing the loop's
// answer.
constexpr int windowClosed = 0;

// Painted into the playfield's top-left corner and into the game-over picture.
const std::vector<Button> playfieldButtons = {{5, 10, 35, 37, backToMenu, true}};
const std::vector<Button> gameOverButtons = {{538, 396, 683, 454, backToMenu, true}};

enum class GameEnd { backButton, windowClosed, lost };

// The game goes on silently when the music cannot be played.
ALLEGRO_SAMPLE_INSTANCE* startMusic() {
  if (!musicSample) return nullptr;
  ALLEGRO_SAMPLE_INSTANCE* music = al_create_sample_instance(musicSample);
  if (!music) return nullptr;
  al_set_sample_instance_playmode(music, ALLEGRO_PLAYMODE_LOOP);
  // An instance sounds only through a mixer, so it is attached before it is played.
  al_attach_sample_instance_to_mixer(music, al_get_default_mixer());
  al_play_sample_instance(music);
  return music;
}

void stopMusic(GameState& state) {
  if (state.music) al_destroy_sample_instance(state.music);
  // Nulled so that a later call finds nothing to destroy.
  state.music = nullptr;
}

void flipAndClear() {
  al_flip_display();
  al_clear_to_color(al_map_rgb(0, 0, 0));
}

void fadeInFirstStep() {
  // Taken before the first flip, while the finished step is still in the back buffer.
  ALLEGRO_BITMAP* snapshot = snapshotBackBuffer();
  fadeIn(snapshot, firstStepFadeInStep);
  if (snapshot) al_destroy_bitmap(snapshot);
}

bool backButtonPressed() {
  al_get_mouse_state(&mouseState);
  return pressedButton(playfieldButtons, mouseState.x, mouseState.y, mouseState.buttons);
}

// The game loop: one step per event until the back button, a window close or
// the end of the game.
GameEnd playUntilLeaving(GameState& state, GameOutput& output, RandomSource& random) {
  for (;;) {
    ALLEGRO_EVENT event;
    al_wait_for_event(eventQueue, &event);
    playStep(state, event, output, random);
    if (backButtonPressed()) {
      fadeOut();
      stopMusic(state);
      flipAndClear();
      return GameEnd::backButton;
    }
    if (state.firstFrame) {
      fadeInFirstStep();
      // A game over in the very first step is not handled here but left to the next one.
      state.firstFrame = false;
    } else if (state.gameOver) {
      fadeOut();
      // The loop does not end here: the close check and the flip to a cleared buffer still follow.
      state.leaving = true;
    }
    // Tested before leaving, so closing the window in the step that loses the game skips the
    // game-over screen.
    if (event.type == ALLEGRO_EVENT_DISPLAY_CLOSE) {
      stopMusic(state);
      return GameEnd::windowClosed;
    }
    flipAndClear();
    if (state.leaving) return GameEnd::lost;
  }
}

bool runGameOverScreen(int score, GameOutput& output) {
  fadeIn(gameOverImage, gameOverFadeInStep);
  return runScreenLoop([&] { drawGameOver(output, score); }, gameOverButtons, windowClosed) ==
         backToMenu;
}

}  // namespace

void drawGameOver(GameOutput& output, int score) {
  output.drawBitmap(gameOverImage, 0, 0);
  output.drawText(scoreFont, {16, 16, 16}, 612, 295, ALLEGRO_ALIGN_CENTRE, scoreText(score));
}

bool runGame() {
  GameState state;
  state.music = startMusic();
  AllegroOutput output;
  CRandom random;
  const GameEnd end = playUntilLeaving(state, output, random);
  // True for the back button, false for a closed window.
  if (end != GameEnd::lost) return end == GameEnd::backButton;
  // The music plays through the playfield's fade-out; the game-over screen is silent.
  stopMusic(state);
  return runGameOverScreen(state.score, output);
}
