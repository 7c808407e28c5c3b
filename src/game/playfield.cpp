#include "game/playfield.h"

namespace {

constexpr Rgb hudColour{255, 255, 255};

}  // namespace

void drawBackground(GameOutput& output) { output.drawPicture({GameFile::backgroundImage}, 0, 0); }

void drawCupContents(const GameState& state, int column, GameOutput& output) {
  const bool dropping = column == state.dropColumn;
  state.cups[column].visit([&](const Fruit& fruit, int depth) {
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
  for (int i = 0; i < lives; ++i) {
    output.drawPicture({GameFile::lifeImage}, lifeX + lifeSpacing * i, lifeY);
  }
}

void playResultAnimation(GameState& state, GameOutput& output) {
  if (state.animFrame < 0) return;
  output.drawPicture(resultFrame(state.animSet, state.animFrame / 2), resultAnimX(state.animColumn),
                     resultAnimY);
  ++state.animFrame;
  if (state.animFrame == 1) {
    output.playSound(GameFile::ringSample, ringGain);
  } else if (state.animFrame == resultAnimSteps) {
    state.animFrame = -1;
    // A losing cup with matches ends the game only once its result is shown.
    if (state.lives < 1) state.gameOver = true;
  }
}
