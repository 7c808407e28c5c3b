#pragma once

#include <allegro5/allegro.h>

#include "game/input.h"

// Allegro's event as the game's input: key-downs and key-ups with the game's
// key names, every other event a tick.
GameInput gameInputOf(const ALLEGRO_EVENT& event);
