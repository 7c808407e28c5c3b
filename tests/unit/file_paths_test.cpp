/*
 * Checks the paths that filePath builds from a picture's file and index. A result folder is 25
 * times the set's number plus one, so set 3 lies in anims/100.
 */
#include "game/file_paths.h"

#include <gtest/gtest.h>

// A result frame's folder is named after the points of its result.
TEST(FilePaths, PathsOfNumberedSets) {
  const std::pair<PictureName, const char*> cases[] = {
      {resultFrame(0, 0), "anims/25/0.png"},
      {resultFrame(0, 9), "anims/25/9.png"},
      {resultFrame(1, 10), "anims/50/10.png"},
      {resultFrame(2, 5), "anims/75/5.png"},
      {resultFrame(3, 21), "anims/100/21.png"},
      {fruitImage(0), "bitmaps/frutas/limao.png"},
      {fruitThumb(6), "bitmaps/frutas/tb-morango.png"},
      {{GameFile::cupImage}, "bitmaps/copo.png"},
  };
  for (const auto& [picture, path] : cases) EXPECT_EQ(filePath(picture), path);
}
