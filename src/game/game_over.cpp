/*
 * Formats the score as decimal digits and issues one text draw.
 */
#include "game/game_over.h"

#include "game/decimal_text.h"
#include "layout/geometry.h"

namespace {

constexpr Rgb finalScoreColour{16, 16, 16};

}  // namespace

void drawFinalScore(GameOutput& output, int score) {
  // With centre alignment, finalScoreX marks the text's middle, whatever its length.
  output.drawText(GameFile::scoreFont, finalScoreColour, finalScoreX, finalScoreY,
                  TextAlign::centre, intToString(score));
}
