#pragma once

#include <iterator>

#include "layout/catalogue.h"

// The numbers of the game's rules, in one place.

// What a full cup is worth, by its number of matches (0 to 4): the points
// won, the lives won or lost and how much speedRamp rises.
struct CupResult {
  int points;
  int lives;
  double speedUp;
};

constexpr CupResult cupResults[] = {
    // points  lives  speed-up
    {0, -4, 0.0},    // 0 matches
    {25, -3, 0.05},  // 1
    {50, -2, 0.05},  // 2
    {75, -1, 0.05},  // 3
    {100, +1, 0.1},  // 4
};

// A cup with m matches (1 to 4) shows result animation set m - 1, whose frames
// lie in the folder named after the points it won.
static_assert(std::size(cupResults) == resultSetCount + 1, "one animation per result with matches");
constexpr int resultPoints(int set) { return cupResults[set + 1].points; }

constexpr int startLives = 4;
// A won life never lifts the lives above this.
constexpr int maxLives = 10;

// The fall: fallSpeed pixels per step, one more every threshold steps, where
// threshold = thresholdBase - speedRamp; at threshold 0 fallSpeed rises and
// speedRamp starts again from 0.
constexpr int startFallSpeed = 1;
constexpr float startSpeedRamp = 0.5f;
constexpr double spawnSpeedUp = 0.1;
constexpr float thresholdBase = 6.0f;

// The drop animation's y grows by this factor each step.
constexpr double dropGrowth = 1.1;

// A result animation: frames 0..20 stand for two steps each, frame 21 for one.
constexpr int resultAnimSteps = 43;

constexpr float jumpGain = 1.0f;
constexpr float ringGain = 0.7f;
