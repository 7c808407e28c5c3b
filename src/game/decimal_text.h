#pragma once

#include <cstdio>
#include <string>

// The decimal text of value, as "%d" writes it: the score on the playfield
// and the game-over screen, and the numbers in the result frames' paths.
inline std::string intToString(int value) {
  char text[21];
  std::snprintf(text, sizeof text, "%d", value);
  return text;
}
