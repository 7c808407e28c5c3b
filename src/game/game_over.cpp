#include "game/game_over.h"

#include "layout/geometry.h"

namespace {

constexpr Rgb finalScoreColour{16, 16, 16};

}  // namespace

void drawGameOver(GameOutput& output, int score) {
  output.drawBitmap(gameOverImage, 0, 0);
  output.drawText(scoreFont, finalScoreColour, finalScoreX, finalScoreY, TextAlign::centre,
                  intToString(score));
}
