#pragma once

#include <string>

#include "layout/catalogue.h"

// "data/<file>" for a file of the catalogue.
std::string dataPath(const std::string& file);

// Loads the catalogue's entries of one stage into their slots, in table
// order. False when a required file failed: a sound stops the loading at
// once, the others are tested when the whole stage is loaded.
bool loadStage(LoadStage stage);

// Destroys every sound of the catalogue, in table order; what was never
// loaded is skipped. Pictures and fonts are left to Allegro's own shutdown at
// exit, which comes after this.
void releaseAtShutdown();
