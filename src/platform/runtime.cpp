/*
 * Defines the shared Allegro state; its pointers are null until start-up.
 */
#include "platform/runtime.h"

ALLEGRO_DISPLAY* display = nullptr;
ALLEGRO_EVENT_QUEUE* eventQueue = nullptr;
ALLEGRO_TIMER* frameTimer = nullptr;
ALLEGRO_MOUSE_STATE mouseState;
