/*
 * Draws the playfield in separate layers, reading the game state without changing it. Nothing here
 * fixes the order of the layers: later calls paint over earlier ones, so the caller's sequence
 * decides what covers what.
 */
#include "game/playfield.h"

#include "game/decimal_text.h"

namespace {

constexpr Rgb hudColour{255, 255, 255};

}  // namespace

void drawBackground(GameOutput& output) { output.drawPicture({GameFile::backgroundImage}, 0, 0); }

void drawCupContents(const GameState& state, int column, GameOutput& output) {
  // drop.column is -1 while no drop runs, which equals no real column, so every fruit is then
  // drawn.
  const bool dropping = column == state.drop.column;
  state.cups[column].visit([&](const Fruit& fruit, int depth) {
    // The top fruit is the one still dropping; updateDropAnimation draws its moving copy, and
    // drawing it here too would show it twice.
    if (dropping && depth == 0) return;
    output.drawPicture(fruitImage(fruit.type), fruit.x, fruit.y);
  });
}

void drawOrderThumbnails(const GameState& state, int column, GameOutput& output) {
  // Top entry highest, in the same vertical order as the cup's slots.
  state.orders[column].visit([&](FruitType kind, int depth) {
    output.drawPicture(fruitThumb(kind), thumbX(column), thumbTopY + thumbSpacing * depth);
  });
}

void drawCups(GameOutput& output) {
  for (int column = columnCount - 1; column >= 0; --column) {
    output.drawPicture({GameFile::cupImage}, cupX(column), cupY);
  }
}

void drawScoreAndLabels(int score, GameOutput& output) {
  output.drawText(GameFile::hudFont, hudColour, scoreLabelX, hudY, TextAlign::left, scoreLabel);
  output.drawText(GameFile::hudFont, hudColour, scoreX, hudY, TextAlign::left, intToString(score));
  output.drawText(GameFile::hudFont, hudColour, livesLabelX, hudY, TextAlign::left, livesLabel);
}

void drawLives(int lives, GameOutput& output) {
  // Lives can fall below 0; the loop then draws nothing.
  for (int i = 0; i < lives; ++i) {
    output.drawPicture({GameFile::lifeImage}, lifeX + lifeSpacing * i, lifeY);
  }
}

// Steps 0..42 halve to pictures 0..21: steps 6 and 7 both show picture 3, while the last picture
// gets step 42 alone.
void drawResultAnimation(const ResultAnimation& animation, GameOutput& output) {
  if (animation.frame < 0) return;
  // Each picture stands for two steps.
  output.drawPicture(resultFrame(animation.set, animation.frame / 2), resultAnimX(animation.column),
                     resultAnimY);
}
