#include "layout/catalogue.h"

#include <gtest/gtest.h>

#include <climits>

TEST(Catalogue, IntToStringWritesLikePercentD) {
  const std::pair<int, const char*> cases[] = {{0, "0"},
                                               {7, "7"},
                                               {100, "100"},
                                               {-25, "-25"},
                                               {INT_MAX, "2147483647"},
                                               {INT_MIN, "-2147483648"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(intToString(value), text);
}

TEST(Catalogue, PathsOfNumberedSets) {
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

// The table's order is the load order, each entry has its own name, and its
// numbered sets hold the files the game reads: 115 loads in all.
TEST(Catalogue, EntriesInLoadOrder) {
  int loads = 0;
  for (int i = 0; i < gameFileCount; ++i) {
    EXPECT_EQ(static_cast<int>(catalogue[i].name), i);
    if (i > 0) {
      EXPECT_LE(catalogue[i - 1].stage, catalogue[i].stage) << catalogue[i].label;
    }
    loads += fileCount(catalogue[i]);
  }
  EXPECT_EQ(loads, 115);
  EXPECT_EQ(fileCount(entryOf(GameFile::resultFrames)), 88);
  EXPECT_EQ(entryOf(GameFile::scoreFont).fontSize, 58);
}
