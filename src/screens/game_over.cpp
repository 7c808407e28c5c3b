#include "screens/screens.h"

// The game-over screen: its picture and the final score, until its back
// button is pressed. Silent: the music stopped with the game.
const ScreenKind gameOverScreen = {Entrance{GameFile::gameOverImage, 15},
                                   {{ButtonName::gameOverBack, &menuScreen, true}},
                                   runPictureScreenWithFinalScore};
