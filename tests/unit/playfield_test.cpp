/*
 * Plays steps on prepared game states and compares the recorded picture, text and sound calls with
 * exact positions, order and gain. The fixture clears its recording at the start of every step, so
 * the tests copy or filter the calls before they step again. The filters keep drawing order, which
 * lets a test check one layer alone. Tests of landings and results first take a plain step, which
 * fills the orders and spawns a fruit.
 */
#include "game/playfield.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/decimal_text.h"
#include "game_fixture.h"

namespace {

constexpr Rgb white{255, 255, 255};

std::vector<OutputCall> callsOf(const std::vector<OutputCall>& calls, PictureName picture) {
  std::vector<OutputCall> found;
  for (const OutputCall& call : calls) {
    if (call.kind == OutputCall::bitmap && call.picture == picture) found.push_back(call);
  }
  return found;
}

std::vector<OutputCall> textCalls(const std::vector<OutputCall>& calls) {
  std::vector<OutputCall> found;
  for (const OutputCall& call : calls) {
    if (call.kind == OutputCall::text) found.push_back(call);
  }
  return found;
}

std::vector<OutputCall> sampleCalls(const std::vector<OutputCall>& calls) {
  std::vector<OutputCall> found;
  for (const OutputCall& call : calls) {
    if (call.kind == OutputCall::sample) found.push_back(call);
  }
  return found;
}

// The order thumbnails of one column as drawn: top entry first.
std::vector<OutputCall> thumbnailsOf(const GameState& state, int column) {
  // The order is stored bottom first but drawn downwards from its top: i = 0 puts items[3] at y
  // 430, i = 3 puts items[0] at y 520.
  std::vector<OutputCall> thumbs;
  for (int i = 0; i < 4; ++i) {
    thumbs.push_back(
        bitmapCall(fruitThumbs[state.orders[column].items[3 - i]], thumbX(column), 430 + 30 * i));
  }
  return thumbs;
}

// Columns are told apart by x, so a kind that two columns want is not counted twice; the calls
// keep drawing order, to compare with thumbnailsOf.
std::vector<OutputCall> thumbnailCalls(const std::vector<OutputCall>& calls, int column) {
  std::vector<OutputCall> found;
  for (const OutputCall& call : calls) {
    for (PictureName thumb : fruitThumbs) {
      if (call.picture == thumb && call.x == thumbX(column)) found.push_back(call);
    }
  }
  return found;
}

OutputCall lastBitmapCall(const std::vector<OutputCall>& calls) {
  for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
    if (call->kind == OutputCall::bitmap) return *call;
  }
  return OutputCall{};
}

}  // namespace

// The first step draws each layer exactly, in the layers' order.
TEST_F(GameTest, FirstStepDrawsExactly) {
  const std::vector<OutputCall> calls = step();
  // Reads the state as the step left it, because the fruit's kind and the orders are drawn during
  // that step. The order of the layers comes from playfieldLayers; the cases fix only the sequence
  // inside each layer.
  auto layerCalls = [this](PlayfieldLayer layer) -> std::vector<OutputCall> {
    std::vector<OutputCall> drawn;
    switch (layer) {
      case PlayfieldLayer::background:
        return {bitmapCall(backgroundImage, 0, 0)};
      case PlayfieldLayer::fallingFruit:
        return {sampleCall(jumpSample, 1.0f), bitmapCall(fruitImages[state.falling.type], 140, 50)};
      case PlayfieldLayer::columns:
        for (int c = 0; c < columnCount; ++c) {
          for (const OutputCall& thumb : thumbnailsOf(state, c)) drawn.push_back(thumb);
        }
        return drawn;
      case PlayfieldLayer::cups:
        // Cups are drawn from the last column to the first, unlike the thumbnails.
        for (int x : {610, 440, 270, 100}) drawn.push_back(bitmapCall(cupImage, x, 310));
        return drawn;
      case PlayfieldLayer::hud:
        return {textCall(hudFont, white, 55, -2, TextAlign::left, "Placar: "),
                textCall(hudFont, white, 185, -2, TextAlign::left, "0"),
                textCall(hudFont, white, 310, -2, TextAlign::left, "Vidas:")};
      case PlayfieldLayer::lives:
        for (int x : {420, 456, 492, 528}) drawn.push_back(bitmapCall(lifeImage, x, 9));
        return drawn;
      case PlayfieldLayer::resultAnimation:
        // No cup has been judged yet, so this layer adds nothing.
        break;
    }
    return drawn;
  };
  std::vector<OutputCall> expected;
  for (PlayfieldLayer layer : playfieldLayers) {
    for (const OutputCall& call : layerCalls(layer)) expected.push_back(call);
  }
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(state.speedRamp, 0.6f);
}

TEST_F(GameTest, LifeIcons) {
  struct Case {
    int lives;
    std::vector<int> xs;
  };
  // Icons stand 36 apart from x 420, so the tenth is at 420 + 9 * 36 = 744; zero and negative
  // lives draw none, yet the label stays.
  const Case cases[] = {
      {10, {420, 456, 492, 528, 564, 600, 636, 672, 708, 744}},
      {1, {420}},
      {0, {}},
      {-3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lives);
    GameState game;
    game.lives = c.lives;
    const std::vector<OutputCall> icons = callsOf(stepOf(game, tick()), lifeImage);
    std::vector<OutputCall> expected;
    for (int x : c.xs) expected.push_back(bitmapCall(lifeImage, x, 9));
    EXPECT_EQ(icons, expected);
    EXPECT_EQ(textCalls(output.calls).back().words, "Vidas:");
  }
}

TEST_F(GameTest, ScoreTextShowsEveryDigit) {
  for (int score : {0, 7, 9999, 10025, 123450}) {
    SCOPED_TRACE(score);
    GameState game;
    game.score = score;
    const std::vector<OutputCall> texts = textCalls(stepOf(game, tick()));
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], textCall(hudFont, white, 185, -2, TextAlign::left, std::to_string(score)));
  }
  EXPECT_EQ(intToString(10025), "10025");
}

// A fourth fruit lands in cup 0: the step draws the cup full, either with the
// new fruit still dropping or at its slot, judges it, and the next step shows
// the cup empty beside a new order.
TEST_F(GameTest, CupDrawnFullInTheStepItFillsThenEmptyWithNewOrder) {
  struct Case {
    int landingY;
    std::vector<OutputCall> fillingStep;  // fruit pictures, in drawing order
    std::vector<OutputCall> nextStep;     // the same, for cup 0's column
  };
  const PictureName kept = fruitImages[1];
  const PictureName fourth = fruitImages[5];
  // A landed fruit drops 26 a step. From 262 it reaches 288, so it is drawn there in the next step
  // although its cup has been emptied; from 264 it would reach 290, where the drop is over, so it
  // is drawn at once in its slot at y 318 and nothing follows.
  const Case cases[] = {
      {262,
       {bitmapCall(fourth, 140, 262), bitmapCall(kept, 140, 372), bitmapCall(kept, 140, 426),
        bitmapCall(kept, 140, 480)},
       {bitmapCall(fourth, 140, 288)}},
      {264,
       {bitmapCall(fourth, 140, 318), bitmapCall(kept, 140, 372), bitmapCall(kept, 140, 426),
        bitmapCall(kept, 140, 480)},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.landingY);
    GameState game;
    // Ten lives outlast whatever this cup costs, since the order it is judged against is drawn at
    // random.
    game.lives = 10;
    stepOf(game, tick());
    fillCup(game, 0, {1, 1, 1});
    game.falling = Fruit{5, 140, c.landingY};
    const std::vector<OutputCall> filling = stepOf(game, tick());
    EXPECT_EQ(fruitDraws(), c.fillingStep);
    EXPECT_EQ(thumbnailCalls(filling, 0).size(), 4u);
    EXPECT_EQ(game.cups[0].top, -1);

    const std::vector<OutputCall> next = stepOf(game, tick());
    std::vector<OutputCall> column0;
    for (const OutputCall& call : fruitDraws()) {
      // A new falling fruit can share x 140, so only pictures at or below the landing height count
      // as the cup's.
      if (call.x == 140 && call.y >= landingY) column0.push_back(call);
    }
    EXPECT_EQ(column0, c.nextStep);
    EXPECT_TRUE(game.orderReady[0]);
    EXPECT_EQ(thumbnailCalls(next, 0), thumbnailsOf(game, 0));
  }
}

TEST_F(GameTest, ResultAnimationFramesTimingAndRing) {
  step();
  state.resultAnimation.frame = 0;
  state.resultAnimation.column = 2;
  state.resultAnimation.set = 1;
  std::vector<OutputCall> frames;
  std::vector<int> ringSteps;
  // Frames 0 to 20 take two steps each and frame 21 one, 43 in all; the two steps beyond show that
  // nothing more is drawn.
  for (int n = 1; n <= 45; ++n) {
    const std::vector<OutputCall> calls = step();
    for (PictureName frame : resultFrames[1]) {
      for (const OutputCall& call : callsOf(calls, frame)) frames.push_back(call);
    }
    for (const OutputCall& call : sampleCalls(calls)) {
      if (call.sound == ringSample) {
        ringSteps.push_back(n);
        // The ring is the last call of its step, after the picture it goes with.
        EXPECT_EQ(call, calls.back());
        EXPECT_EQ(call.gain, 0.7f);
      }
    }
    // The animation is the last picture drawn in a step.
    if (n <= 43) {
      EXPECT_EQ(lastBitmapCall(calls), frames.back());
    }
  }
  std::vector<OutputCall> expected;
  for (int frame = 0; frame <= 21; ++frame) {
    for (int repeat = 0; repeat < (frame < 21 ? 2 : 1); ++repeat) {
      expected.push_back(bitmapCall(resultFrames[1][frame], 403, 220));
    }
  }
  EXPECT_EQ(frames, expected);
  EXPECT_EQ(ringSteps, (std::vector<int>{1}));
  EXPECT_EQ(state.resultAnimation.frame, -1);
  EXPECT_FALSE(state.gameOver);
}

TEST_F(GameTest, ASecondResultRestartsTheAnimation) {
  step();
  state.lives = 10;
  // This counter moves once a step, two steps to a picture: at 10 the old animation would show
  // picture 5 of set 3, the one that must be missing below.
  state.resultAnimation.frame = 10;
  state.resultAnimation.column = 0;
  state.resultAnimation.set = 3;
  state.column = 2;
  setOrder(state, 2, {0, 1, 2, 3});
  // The landing 5 makes the cup 0, 1, 5, 5 against the order 0, 1, 2, 3, so the two lower slots
  // match.
  fillCup(state, 2, {0, 1, 5});
  state.falling = Fruit{5, 480, 270};
  const std::vector<OutputCall> calls = step();  // 2 matches
  EXPECT_EQ(lastBitmapCall(calls), bitmapCall(resultFrames[1][0], 403, 220));
  EXPECT_EQ(sampleCalls(calls), (std::vector<OutputCall>{sampleCall(ringSample, 0.7f)}));
  EXPECT_TRUE(callsOf(calls, resultFrames[3][5]).empty());
  EXPECT_EQ(state.resultAnimation.frame, 1);
}

TEST_F(GameTest, ALosingResultEndsTheGameWhenItsAnimationEnds) {
  step();
  state.lives = 2;
  state.column = 1;
  setOrder(state, 1, {0, 1, 2, 3});
  // With the landing 5 the cup is 0, 5, 5, 5 and only its bottom slot matches, which takes three
  // lives, from 2 to -1.
  fillCup(state, 1, {0, 5, 5});
  state.falling = Fruit{5, 310, 270};
  step();  // 1 match: 25 points, lives -1, the animation starts
  EXPECT_EQ(state.lives, -1);
  EXPECT_EQ(state.score, 25);
  EXPECT_FALSE(state.gameOver);
  // The landing step was step 1 and drew the first frame, so the animation's 43 steps end at n =
  // 43. Until then the negative lives do not end the game, but they keep a new fruit from
  // spawning.
  for (int n = 2; n <= 43; ++n) {
    SCOPED_TRACE(n);
    const std::vector<OutputCall> calls = step();
    EXPECT_TRUE(sampleCalls(calls).empty());  // no spawn, so no jump
    EXPECT_TRUE(state.needFruit);
    EXPECT_EQ(state.gameOver, n == 43);
  }
  EXPECT_EQ(state.resultAnimation.frame, -1);
}
