/*
 * Runs game files through filePath and dataPath and compares the whole resulting path.
 */
#include "platform/assets.h"

#include <gtest/gtest.h>

#include "game/file_paths.h"

TEST(AssetPaths, GamePathsLieInTheDataFolder) {
  EXPECT_EQ(dataPath(filePath(GameFile::backgroundImage)), "data/bitmaps/bg.jpg");
  EXPECT_EQ(dataPath(filePath(resultFrame(3, 21))), "data/anims/100/21.png");
}
