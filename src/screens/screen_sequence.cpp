#include "screens/screen_sequence.h"

#include "platform/fade.h"
#include "platform/music.h"
#include "screens/screens.h"

namespace {

// Every change between screens is here: the fade-in that brings each screen
// in, and the music, which plays for the length of a game and stops however
// the game is left. The fade-outs belong to the screen being left, inside
// its last step.
NextScreen enter(NextScreen screen, int& finalScore) {
  switch (screen) {
    case NextScreen::menu:
      fadeInPicture(GameFile::menuImage, menuFadeInStep);
      return runMenu();
    case NextScreen::help:
      fadeInPicture(GameFile::helpImage, helpFadeInStep);
      return runHelp();
    case NextScreen::play: {
      const LoopedMusic music;
      return runGame(finalScore);
    }
    case NextScreen::gameOver:
      fadeInPicture(GameFile::gameOverImage, gameOverFadeInStep);
      return runGameOver(finalScore);
    case NextScreen::quit:
      break;
  }
  return NextScreen::quit;
}

}  // namespace

void runScreenSequence() {
  int finalScore = 0;
  for (NextScreen next = NextScreen::menu; next != NextScreen::quit;) {
    next = enter(next, finalScore);
  }
}
