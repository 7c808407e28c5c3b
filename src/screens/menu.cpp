#include "screens/screens.h"

// The menu: play and help fade out, quit leaves at once.
const ScreenKind menuScreen = {Entrance{GameFile::menuImage, 10},
                               {{ButtonName::menuPlay, &gameScreen, true},
                                {ButtonName::menuHelp, &helpScreen, true},
                                {ButtonName::menuQuit, quit, false}},
                               runPictureScreen};
