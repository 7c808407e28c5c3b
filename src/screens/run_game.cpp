#include "screens/run_game.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>

#include <memory>
#include <vector>

#include "game/game_over.h"
#include "game/game_state.h"
#include "game/random.h"
#include "game/step.h"
#include "layout/buttons.h"
#include "platform/allegro_input.h"
#include "platform/allegro_output.h"
#include "platform/asset_slots.h"
#include "platform/fade.h"
#include "platform/next_event.h"
#include "platform/runtime.h"
#include "platform/screen_loop.h"

namespace {

constexpr int backToMenu = 1;
constexpr int windowClosed = 0;

const std::vector<Button> playfieldButtons = {{playfieldBackButton, backToMenu, true}};
const std::vector<Button> gameOverButtons = {{gameOverBackButton, backToMenu, true}};

// The fade-in steps of a game's first picture and of the game-over screen.
constexpr int firstStepFadeInStep = 10;
constexpr int gameOverFadeInStep = 15;

enum class GameEnd { backButton, windowClosed, lost };

struct MusicRelease {
  void operator()(ALLEGRO_SAMPLE_INSTANCE* music) const { al_destroy_sample_instance(music); }
};
using Music = std::unique_ptr<ALLEGRO_SAMPLE_INSTANCE, MusicRelease>;

// The game goes on silently when the music cannot be played.
Music startMusic() {
  if (!musicSample) return nullptr;
  Music music(al_create_sample_instance(musicSample));
  if (!music) return nullptr;
  al_set_sample_instance_playmode(music.get(), ALLEGRO_PLAYMODE_LOOP);
  al_attach_sample_instance_to_mixer(music.get(), al_get_default_mixer());
  al_play_sample_instance(music.get());
  return music;
}

void flipAndClear() {
  al_flip_display();
  al_clear_to_color(al_map_rgb(0, 0, 0));
}

void fadeInFirstStep() {
  const OwnedBitmap snapshot = snapshotBackBuffer();
  fadeIn(snapshot.get(), firstStepFadeInStep);
}

bool backButtonPressed() {
  al_get_mouse_state(&mouseState);
  return pressedButton(playfieldButtons, mouseState.x, mouseState.y, mouseState.buttons);
}

// The game loop: one step per event until the back button, a window close or
// the end of the game. The back button's fade-out has run when it answers;
// its flip and clear are left to the caller, after the music has stopped.
GameEnd playUntilLeaving(GameState& state, GameOutput& output, RandomSource& random) {
  for (;;) {
    const ALLEGRO_EVENT event = nextEvent();
    playStep(state, gameInputOf(event), output, random);
    if (backButtonPressed()) {
      fadeOut();
      return GameEnd::backButton;
    }
    if (state.firstFrame) {
      fadeInFirstStep();
      state.firstFrame = false;
    } else if (state.gameOver) {
      fadeOut();
      state.leaving = true;
    }
    if (event.type == ALLEGRO_EVENT_DISPLAY_CLOSE) return GameEnd::windowClosed;
    flipAndClear();
    if (state.leaving) return GameEnd::lost;
  }
}

// The music plays from before the first step until the game loop is left,
// whichever way: through the playfield's fade-out, never on the game-over
// screen.
GameEnd playWithMusic(GameState& state, GameOutput& output, RandomSource& random) {
  const Music music = startMusic();
  return playUntilLeaving(state, output, random);
}

bool runGameOverScreen(int score, GameOutput& output) {
  fadeIn(gameOverImage, gameOverFadeInStep);
  return runScreenLoop([&] { drawGameOver(output, score); }, gameOverButtons, windowClosed) ==
         backToMenu;
}

}  // namespace

bool runGame() {
  GameState state;
  AllegroOutput output;
  CRandom random;
  switch (playWithMusic(state, output, random)) {
    case GameEnd::backButton:
      flipAndClear();
      return true;
    case GameEnd::windowClosed:
      return false;
    case GameEnd::lost:
      break;
  }
  return runGameOverScreen(state.score, output);
}
