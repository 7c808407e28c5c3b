/*
 * Pins the two calls of drawGameOver and their order: the score comes second, so that the picture
 * cannot cover it, and has no digit limit.
 */
#include "game/game_over.h"

#include <gtest/gtest.h>

#include "recording_output.h"

TEST(GameOverScreen, DrawsThePictureThenTheWholeScoreCentred) {
  for (const auto& [score, text] :
       {std::pair<int, const char*>{0, "0"}, {9999, "9999"}, {10025, "10025"}}) {
    RecordingOutput output;
    drawGameOver(output, score);
    const std::vector<OutputCall> expected = {
        bitmapCall(gameOverImage, 0, 0),
        textCall(scoreFont, {16, 16, 16}, 612, 295, TextAlign::centre, text)};
    EXPECT_EQ(output.calls, expected);
  }
}
