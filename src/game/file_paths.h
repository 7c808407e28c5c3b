#pragma once

// The path of every file of the catalogue, relative to the data folder: a
// fruit's files are named after the fruit, a result frame lies in the folder
// named after the points of its result.
#include <string>

#include "game/decimal_text.h"
#include "game/rules.h"
#include "layout/catalogue.h"

// The path of file `index` of an entry.
inline std::string filePath(const CatalogueEntry& entry, int index = 0) {
  const std::string pattern = entry.path;
  const std::size_t star = pattern.find('*');
  if (star == std::string::npos) return pattern;
  std::string number;
  if (entry.numbering == Numbering::perFruit) {
    number = fruitNames[index];
  } else {
    number = intToString(resultPoints(index / resultFrameCount)) + "/" +
             intToString(index % resultFrameCount);
  }
  return pattern.substr(0, star) + number + pattern.substr(star + 1);
}

inline std::string filePath(GameFile name) { return filePath(entryOf(name)); }
inline std::string filePath(PictureName picture) {
  return filePath(entryOf(picture.file), picture.index);
}
