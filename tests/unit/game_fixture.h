#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <random>
#include <vector>

#include "game/evaluation.h"
#include "game/fall.h"
#include "game/keys.h"
#include "game/orders.h"
#include "game/playfield.h"
#include "game/step.h"
#include "recording_output.h"

// A fixed linear congruential sequence from its seed, the same on every C
// library and processor (unlike rand(), whose algorithm and range vary).
class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(std::uint32_t seed) : state_(seed) {}

  int next() override {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ >> 16) & 32767u);
  }

 private:
  std::uint32_t state_;
};

// Draws from a script, then from a fixed sequence of its own; counts them all.
class ScriptedRandom : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<int> script = {}) : script_(std::move(script)) {}

  int next() override {
    const std::size_t index = draws++;
    if (index < script_.size()) return script_[index];
    return fallback_.next();
  }

  std::size_t draws = 0;

 private:
  std::vector<int> script_;
  SeededRandom fallback_{1};
};

inline GameInput tick() { return {}; }
inline GameInput keyDown(GameKey key) { return {GameInput::keyDown, key}; }
inline GameInput keyUp(GameKey key) { return {GameInput::keyUp, key}; }

inline constexpr GameKey gameKeys[] = {GameKey::left, GameKey::right, GameKey::down,
                                       GameKey::other};

// Mostly timer ticks, with presses and releases of the game's keys and one
// without a function.
inline GameInput randomInput(std::mt19937& keyChoice) {
  const int roll = static_cast<int>(keyChoice() % 10);
  const GameKey key = gameKeys[keyChoice() % 4];
  if (roll < 7) return tick();
  return roll < 9 ? keyDown(key) : keyUp(key);
}

// Steers the falling fruit to a column that needs it next, so that cups
// match, lives reach their ceiling and the speed keeps rising.
inline GameInput guidedInput(const GameState& state, std::mt19937& keyChoice) {
  if (state.keyLatch) return keyUp(gameKeys[keyChoice() % 4]);
  if (state.needFruit || keyChoice() % 3 != 0) return tick();
  for (int c = 0; c < columnCount; ++c) {
    const int slot = state.cups[c].top + 1;
    if (state.orders[c].items[slot] != state.falling.type) continue;
    if (c > state.column) return keyDown(GameKey::right);
    if (c < state.column) return keyDown(GameKey::left);
    return tick();
  }
  return tick();
}

// The input of step n of a random or a guided game; a guided game's first
// step, before any fruit, takes a random one.
inline GameInput playerInput(const GameState& state, bool guided, int n, std::mt19937& keyChoice) {
  return guided && n > 0 ? guidedInput(state, keyChoice) : randomInput(keyChoice);
}

// Puts fruits into a cup as landings leave them: at the column's x and their
// slot's y.
inline void fillCup(GameState& state, int column, std::initializer_list<FruitType> kinds) {
  for (FruitType kind : kinds) {
    BoundedStack<Fruit>& cup = state.cups[column];
    cup.push(Fruit{kind, fruitX(column), slotY(cup.top)});
  }
}

// Replaces a column's order; kinds bottom entry first.
inline void setOrder(GameState& state, int column, std::initializer_list<FruitType> kinds) {
  while (state.orders[column].top >= 0) state.orders[column].pop();
  for (FruitType kind : kinds) state.orders[column].push(kind);
  state.orderReady[column] = true;
}

inline std::vector<FruitType> orderOf(const GameState& state, int column) {
  const BoundedStack<FruitType>& order = state.orders[column];
  return std::vector<FruitType>(order.items.begin(), order.items.begin() + order.top + 1);
}

// A state as a failing comparison shows it.
inline void PrintTo(const Fruit& fruit, std::ostream* out) {
  *out << "{" << fruit.type << " at " << fruit.x << "," << fruit.y << "}";
}

template <typename T>
void PrintTo(const BoundedStack<T>& stack, std::ostream* out) {
  *out << "[";
  for (int i = 0; i <= stack.top; ++i) {
    if (i > 0) *out << " ";
    *out << ::testing::PrintToString(stack.items[i]);
  }
  *out << "]";
}

inline void PrintTo(const GameState& state, std::ostream* out) {
  for (int c = 0; c < columnCount; ++c) {
    *out << "\n  column " << c << ": cup " << ::testing::PrintToString(state.cups[c]) << " order "
         << ::testing::PrintToString(state.orders[c]) << (state.orderReady[c] ? "" : " (none)");
  }
  *out << "\n  score " << state.score << ", lives " << state.lives << ", fallSpeed "
       << state.fallSpeed << ", speedRamp " << state.speedRamp << ", rampCounter "
       << state.rampCounter << ", needFruit " << state.needFruit << ", falling "
       << ::testing::PrintToString(state.falling) << ", column " << state.column << ", keyLatch "
       << state.keyLatch << ", fastDrop " << state.fastDrop << "\n  drop: column "
       << state.drop.column << ", fruit " << ::testing::PrintToString(state.drop.fruit) << " at "
       << state.drop.x << "," << state.drop.y << "; result animation: frame "
       << state.resultAnimation.frame << ", column " << state.resultAnimation.column << ", set "
       << state.resultAnimation.set << "; gameOver " << state.gameOver;
}

// Runs game steps on the recording output.
class GameTest : public ::testing::Test {
 protected:
  // Runs one step of `game` and answers what it drew and played, in order.
  const std::vector<OutputCall>& stepOf(GameState& game, const GameInput& input) {
    output.calls.clear();
    playStep(game, input, output, random);
    return output.calls;
  }

  const std::vector<OutputCall>& step(const GameInput& input = tick()) {
    return stepOf(state, input);
  }

  // The calls of the last step that drew one of the fruit pictures.
  std::vector<OutputCall> fruitDraws() const {
    std::vector<OutputCall> draws;
    for (const OutputCall& call : output.calls) {
      for (PictureName image : fruitImages) {
        if (call.kind == OutputCall::bitmap && call.picture == image) draws.push_back(call);
      }
    }
    return draws;
  }

  GameState state;
  RecordingOutput output;
  ScriptedRandom random;
};
