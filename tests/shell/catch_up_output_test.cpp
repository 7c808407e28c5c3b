// The output of a step run to catch up with the timer: its sounds are played
// as they come, its drawing is held back, and drawn in its order only when
// the step's end needs the picture. Played over real game steps.
#include "platform/catch_up_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../unit/game_fixture.h"

namespace {

using Calls = std::vector<OutputCall>;

Calls soundsOf(const Calls& calls) {
  Calls sounds;
  for (const OutputCall& call : calls) {
    if (call.kind == OutputCall::sample) sounds.push_back(call);
  }
  return sounds;
}

// The calls of each of the first `steps` steps of a seeded game with DOWN
// held, straight to a recording.
std::vector<Calls> stepsDrawn(int steps) {
  GameState state;
  SeededRandom random(7);
  std::vector<Calls> calls;
  for (int step = 0; step < steps; ++step) {
    RecordingOutput output;
    const GameInput input = step == 0 ? GameInput{GameInput::keyDown, GameKey::down} : GameInput{};
    playStep(state, input, output, random);
    calls.push_back(output.calls);
  }
  return calls;
}

}  // namespace

TEST(CatchUpOutput, HeldStepsPlayTheirSoundsAndDrawOnlyWhenAskedInTheirOrder) {
  // Long enough for fruits to spawn and land: jumps and a ring among them,
  // some in held steps (the ring too), whose sounds must still be played.
  constexpr int steps = 900;
  const std::vector<Calls> direct = stepsDrawn(steps);

  GameState state;
  SeededRandom random(7);
  RecordingOutput window;
  CatchUpOutput output(window);
  std::vector<GameFile> heldSounds;
  for (int step = 0; step < steps; ++step) {
    SCOPED_TRACE(step);
    // Two steps of three catch up; a third of those draw what they held.
    const bool drawn = step % 3 == 1;
    const bool drawsHeldBack = !drawn && step % 9 == 0;
    window.calls.clear();
    output.beginStep(drawn);
    const GameInput input = step == 0 ? GameInput{GameInput::keyDown, GameKey::down} : GameInput{};
    playStep(state, input, output, random);
    EXPECT_EQ(output.stepIsDrawn(), drawn);
    if (drawn) {
      EXPECT_EQ(window.calls, direct[step]);
      continue;
    }
    EXPECT_EQ(window.calls, soundsOf(direct[step]));
    for (const OutputCall& sound : soundsOf(direct[step])) heldSounds.push_back(sound.sound);
    if (drawsHeldBack) {
      output.drawHeldBack();
      EXPECT_TRUE(output.stepIsDrawn());
      Calls expected = soundsOf(direct[step]);
      for (const OutputCall& call : direct[step]) {
        if (call.kind != OutputCall::sample) expected.push_back(call);
      }
      EXPECT_EQ(window.calls, expected);
    }
  }
  EXPECT_GE(heldSounds.size(), 3u) << "too few sounds fell in held steps to show them kept";
  EXPECT_GE(std::count(heldSounds.begin(), heldSounds.end(), ringSample), 1)
      << "no ring fell in a held step";
}

TEST(CatchUpOutput, AStepBegunForgetsWhatAnEarlierOneHeldBack) {
  RecordingOutput window;
  CatchUpOutput output(window);
  output.beginStep(false);
  output.drawPicture(backgroundImage, 0, 0);
  output.beginStep(false);
  output.drawPicture(cupImage, 100, 420);
  output.drawHeldBack();
  output.drawPicture(lifeImage, 1, 2);
  EXPECT_EQ(window.calls, (Calls{bitmapCall(cupImage, 100, 420), bitmapCall(lifeImage, 1, 2)}));
}
