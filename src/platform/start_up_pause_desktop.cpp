/*
 * Returns at once, so loading code calls it without testing the platform.
 */
#include "platform/start_up_pause.h"

void pauseStartUp() {}
