#pragma once

#include <string>

#include "platform/asset_slots.h"

// "data/<file>" for a file of the catalogue.
std::string dataPath(const std::string& file);

// Fill the asset slots in catalogue order; each returns false when its test
// fails.
void loadLoadingAndIcon();
bool loadFonts();
void loadPictures();
bool requiredPicturesLoaded();
void loadResultFrames();
bool loadSamples();
