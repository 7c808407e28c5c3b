#include "platform/game_folder.h"

// The launcher, the build folder's runs and the page start the game in the
// folder that holds data/.
void enterGameFolder() {}
