#pragma once

#include <string>

// Synthesises jump.wav, ring.wav and game.ogg into audioDir. The music is
// encoded by oggenc from vorbis-tools with a fixed serial number, so the file
// is the same on every run.
void makeSounds(const std::string& audioDir);
