#include "screens/screen_sequence.h"

#include "platform/fade.h"
#include "screens/screens.h"

// Every change between screens is here: the fade-in of its entrance that
// brings each screen in. The fade-outs belong to the screen being left,
// inside its last step; the music to the game, which plays it for as long as
// it lasts.
void runScreenSequence() {
  int finalScore = 0;
  for (NextScreen next = &menuScreen; next != quit;) {
    if (next->entrance) fadeInPicture(next->entrance->picture, next->entrance->fadeInStep);
    next = next->run(*next, finalScore);
  }
}
