#include "game/playfield.h"

#include "game/geometry.h"
#include "game/step.h"

namespace {

constexpr Rgb hudColour{255, 255, 255};
constexpr int hudY = -2;
constexpr int thumbTopY = 430;
constexpr int thumbSpacing = 30;
constexpr int lifeX = 420;
constexpr int lifeSpacing = 36;
constexpr int lifeY = 9;
// Frames 0..20 stand for two steps each, frame 21 for one.
constexpr int resultAnimSteps = 43;
constexpr float ringGain = 0.7f;

}  // namespace

std::string scoreText(int score) { return std::to_string(score); }

void drawBackground(GameOutput& output) { output.drawBitmap(backgroundImage, 0, 0); }

void drawCupContents(GameState& state, int column, GameOutput& output) {
  const bool dropping = column == state.dropColumn;
  state.cups[column].visit([&](const Fruit& fruit, int depth) {
    if (dropping && depth == 0) return;
    output.drawBitmap(fruit.bitmap, fruit.x, fruit.y);
  });
}

void drawOrderThumbnails(GameState& state, int column, GameOutput& output) {
  // Top entry highest, in the same vertical order as the cup's slots.
  state.orders[column].visit([&](FruitType kind, int depth) {
    output.drawBitmap(fruitThumbs[kind], thumbX(column), thumbTopY + thumbSpacing * depth);
  });
}

void drawCups(GameOutput& output) {
  for (int column = columnCount - 1; column >= 0; --column) {
    output.drawBitmap(cupImage, cupX(column), cupY);
  }
}

void drawScoreAndLabels(int score, GameOutput& output) {
  output.drawText(hudFont, hudColour, 55, hudY, ALLEGRO_ALIGN_LEFT, "Placar: ");
  output.drawText(hudFont, hudColour, 185, hudY, ALLEGRO_ALIGN_LEFT, scoreText(score));
  output.drawText(hudFont, hudColour, 310, hudY, ALLEGRO_ALIGN_LEFT, "Vidas:");
}

void drawLives(int lives, GameOutput& output) {
  for (int i = 0; i < lives; ++i) output.drawBitmap(lifeImage, lifeX + lifeSpacing * i, lifeY);
}

void playResultAnimation(GameState& state, GameOutput& output) {
  if (state.animFrame < 0) return;
  output.drawBitmap(resultFrames[state.animSet][state.animFrame / 2], resultAnimX(state.animColumn),
                    resultAnimY);
  ++state.animFrame;
  if (state.animFrame == 1) {
    output.playSample(ringSample, ringGain);
  } else if (state.animFrame == resultAnimSteps) {
    state.animFrame = -1;
    // A losing cup with matches ends the game only once its result is shown.
    if (state.lives < 1) state.gameOver = true;
  }
}
