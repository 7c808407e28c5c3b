/*
 * Draws final scores of one, four and five digits and expects one centred text call each, at the
 * same point with every digit.
 */
#include "game/game_over.h"

#include <gtest/gtest.h>

#include "recording_output.h"

TEST(GameOverScreen, DrawsTheWholeFinalScoreCentred) {
  for (const auto& [score, text] :
       {std::pair<int, const char*>{0, "0"}, {9999, "9999"}, {10025, "10025"}}) {
    RecordingOutput output;
    drawFinalScore(output, score);
    const std::vector<OutputCall> expected = {
        textCall(scoreFont, {16, 16, 16}, 612, 295, TextAlign::centre, text)};
    EXPECT_EQ(output.calls, expected);
  }
}
