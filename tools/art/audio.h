#pragma once

#include <string>

// Synthesises the jump and ring effects and the music into their places under
// dataDir. The music is encoded by oggenc from vorbis-tools with a fixed
// serial number, so the file is the same on every run.
void makeSounds(const std::string& dataDir);
