#pragma once

#include <allegro5/allegro.h>

// Run-wide objects, created at start-up and alive for the whole run.
extern ALLEGRO_DISPLAY* display;
extern ALLEGRO_EVENT_QUEUE* eventQueue;
extern ALLEGRO_TIMER* frameTimer;
extern ALLEGRO_MOUSE_STATE mouseState;
