#include "screens/screens.h"

// The help: its picture of the rules, until its back button is pressed.
const ScreenKind helpScreen = {Entrance{GameFile::helpImage, 10},
                               {{ButtonName::helpBack, &menuScreen, true}},
                               runPictureScreen};
