#include "layout/catalogue.h"

#include <gtest/gtest.h>

// The table's order is the load order, and its numbered sets hold the files
// the game reads: 115 loads in all.
TEST(Catalogue, EntriesInLoadOrder) {
  int loads = 0;
  for (int i = 0; i < gameFileCount; ++i) {
    if (i > 0) {
      EXPECT_LE(catalogue[i - 1].stage, catalogue[i].stage) << catalogue[i].label;
    }
    loads += fileCount(catalogue[i]);
  }
  EXPECT_EQ(loads, 115);
  EXPECT_EQ(fileCount(entryOf(GameFile::resultFrames)), 88);
  EXPECT_EQ(entryOf(GameFile::scoreFont).fontSize, 58);
}
