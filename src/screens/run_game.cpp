#include "screens/run_game.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>

#include <memory>
#include <optional>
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

const std::vector<Button> playfieldButtons = {{playfieldBackButton, NextScreen::menu, true}};
const std::vector<Button> gameOverButtons = {{gameOverBackButton, NextScreen::menu, true}};

// The fade-in steps of a game's first picture and of the game-over screen.
constexpr int firstStepFadeInStep = 10;
constexpr int gameOverFadeInStep = 15;

struct MusicRelease {
  void operator()(ALLEGRO_SAMPLE_INSTANCE* music) const { al_destroy_sample_instance(music); }
};
using Music = std::unique_ptr<ALLEGRO_SAMPLE_INSTANCE, MusicRelease>;

// The game goes on silently when the music cannot be played.
Music startMusic() {
  ALLEGRO_SAMPLE* musicSample = loadedSound(GameFile::musicSample);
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

// The game loop: one step per event until the back button (menu), a window
// close (windowClosed) or the end of the game (no answer: the game-over screen
// gives it). The back button's fade-out has run when it answers; its flip and
// clear are left to the caller, after the music has stopped. The first step's
// picture is faded in, a lost game's last one faded out.
std::optional<NextScreen> playUntilLeaving(GameState& state, GameOutput& output,
                                           RandomSource& random) {
  bool firstFrame = true;
  bool leaving = false;
  for (;;) {
    const ALLEGRO_EVENT event = nextEvent();
    playStep(state, gameInputOf(event), output, random);
    if (backButtonPressed()) {
      fadeOut();
      return NextScreen::menu;
    }
    if (firstFrame) {
      fadeInFirstStep();
      firstFrame = false;
    } else if (state.gameOver) {
      fadeOut();
      leaving = true;
    }
    if (event.type == ALLEGRO_EVENT_DISPLAY_CLOSE) return NextScreen::windowClosed;
    flipAndClear();
    if (leaving) return std::nullopt;
  }
}

// The music plays from before the first step until the game loop is left,
// whichever way: through the playfield's fade-out, never on the game-over
// screen.
std::optional<NextScreen> playWithMusic(GameState& state, GameOutput& output,
                                        RandomSource& random) {
  const Music music = startMusic();
  return playUntilLeaving(state, output, random);
}

NextScreen runGameOverScreen(int score, GameOutput& output) {
  fadeIn(loadedPicture({GameFile::gameOverImage}), gameOverFadeInStep);
  return runScreenLoop([&] { drawGameOver(output, score); }, gameOverButtons);
}

}  // namespace

NextScreen runGame() {
  GameState state;
  AllegroOutput output;
  CRandom random;
  const std::optional<NextScreen> left = playWithMusic(state, output, random);
  if (!left) return runGameOverScreen(state.score, output);
  if (*left == NextScreen::menu) flipAndClear();
  return *left;
}
