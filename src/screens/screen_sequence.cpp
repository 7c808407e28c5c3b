#include "screens/screen_sequence.h"

#include "platform/fade.h"
#include "screens/screens.h"

namespace {

// Every change between screens is here: the fade-in that brings each screen
// in. The fade-outs belong to the screen being left, inside its last step;
// the music to the game, which plays it for as long as it lasts.
NextScreen enter(NextScreen screen, int& finalScore) {
  switch (screen) {
    case NextScreen::menu:
      fadeInPicture(GameFile::menuImage, menuFadeInStep);
      return runMenu();
    case NextScreen::help:
      fadeInPicture(GameFile::helpImage, helpFadeInStep);
      return runHelp();
    case NextScreen::play:
      return runGame(finalScore);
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
