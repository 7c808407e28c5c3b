#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "game/evaluation.h"
#include "game/fall.h"
#include "game/keys.h"
#include "game/orders.h"
#include "game/playfield.h"
#include "game/step.h"
#include "recording_output.h"

// Draws from a script, then from a fixed sequence of its own; counts them all.
class ScriptedRandom : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<int> script = {}) : script_(std::move(script)) {}

  int next() override {
    const std::size_t index = draws++;
    if (index < script_.size()) return script_[index];
    fallback_ = fallback_ * 1103515245u + 12345u;
    return static_cast<int>((fallback_ >> 16) & 32767u);
  }

  std::size_t draws = 0;

 private:
  std::vector<int> script_;
  unsigned fallback_ = 1;
};

inline GameInput tick() { return {}; }
inline GameInput keyDown(GameKey key) { return {GameInput::keyDown, key}; }
inline GameInput keyUp(GameKey key) { return {GameInput::keyUp, key}; }

// Puts fruits into a cup as landings leave them: at the column's x and their
// slot's y.
inline void fillCup(GameState& state, int column, std::initializer_list<FruitType> kinds) {
  for (FruitType kind : kinds) {
    BoundedStack<Fruit>& cup = state.cups[column];
    cup.push(Fruit{kind, fruitX(column), slotY(cup.top), fruitImages[kind]});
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
  return std::vector<FruitType>(order.items, order.items + order.top + 1);
}

// Gives every asset slot that a game step uses its own fake address, so a
// recorded call tells which picture, font or sound it was handed. Nothing
// ever reads through these pointers.
class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int id = 0;
    backgroundImage = fake<ALLEGRO_BITMAP>(id++);
    cupImage = fake<ALLEGRO_BITMAP>(id++);
    lifeImage = fake<ALLEGRO_BITMAP>(id++);
    for (ALLEGRO_BITMAP*& image : fruitImages) image = fake<ALLEGRO_BITMAP>(id++);
    for (ALLEGRO_BITMAP*& thumb : fruitThumbs) thumb = fake<ALLEGRO_BITMAP>(id++);
    for (auto& set : resultFrames) {
      for (ALLEGRO_BITMAP*& frame : set) frame = fake<ALLEGRO_BITMAP>(id++);
    }
    hudFont = fake<ALLEGRO_FONT>(id++);
    jumpSample = fake<ALLEGRO_SAMPLE>(id++);
    ringSample = fake<ALLEGRO_SAMPLE>(id++);
  }

  void TearDown() override {
    backgroundImage = cupImage = lifeImage = nullptr;
    for (ALLEGRO_BITMAP*& image : fruitImages) image = nullptr;
    for (ALLEGRO_BITMAP*& thumb : fruitThumbs) thumb = nullptr;
    for (auto& set : resultFrames) {
      for (ALLEGRO_BITMAP*& frame : set) frame = nullptr;
    }
    hudFont = nullptr;
    jumpSample = ringSample = nullptr;
  }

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
      for (ALLEGRO_BITMAP* image : fruitImages) {
        if (call.kind == OutputCall::bitmap && call.picture == image) draws.push_back(call);
      }
    }
    return draws;
  }

  GameState state;
  RecordingOutput output;
  ScriptedRandom random;

 private:
  template <typename T>
  static T* fake(int id) {
    return reinterpret_cast<T*>(arena + id);
  }
  static inline char arena[256];
};
