// One golden record of the rules for every build: many whole seeded games,
// played with random and with guided keys, whose every output call and end
// state go into one digest. A compiler, processor or rule change that moves a
// single pixel, sound or score anywhere in them changes the digest.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "game_fixture.h"

namespace {

// FNV-1a over a canonical text of the calls: integers in decimal, floats by
// their bit pattern, strings by their length and bytes, assets by their index.
class Digest {
 public:
  void addNumber(long long number) {
    if (number < 0) addByte('-');
    unsigned long long magnitude =
        number < 0 ? 0ull - static_cast<unsigned long long>(number) : number;
    char digits[20];
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    while (count > 0) addByte(digits[--count]);
    addByte(' ');
  }

  template <typename... Numbers>
  void addNumbers(Numbers... numbers) {
    (addNumber(numbers), ...);
  }

  void addFloat(float number) {
    std::uint32_t bits;
    std::memcpy(&bits, &number, sizeof bits);
    addNumber(static_cast<long long>(bits));
  }

  void addText(const std::string& text) {
    addNumber(static_cast<long long>(text.size()));
    for (char c : text) addByte(c);
  }

  void addByte(char byte) {
    value_ ^= static_cast<unsigned char>(byte);
    value_ *= 0x100000001b3ull;
  }

  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ull;
};

// The number that the digest gives each picture, font and sound: the one it
// has always had, so that the digest of the same games stays the same.
// Files that a game step never uses have none (-1).
int assetNumber(GameFile file, int index = 0) {
  switch (file) {
    case GameFile::backgroundImage:
      return 0;
    case GameFile::cupImage:
      return 1;
    case GameFile::lifeImage:
      return 2;
    case GameFile::fruitImages:
      return 3 + index;
    case GameFile::fruitThumbs:
      return 3 + fruitKindCount + index;
    case GameFile::resultFrames:
      return 3 + 2 * fruitKindCount + index;
    case GameFile::hudFont:
      return 3 + 2 * fruitKindCount + resultSetCount * resultFrameCount;
    case GameFile::jumpSample:
      return assetNumber(GameFile::hudFont) + 1;
    case GameFile::ringSample:
      return assetNumber(GameFile::hudFont) + 2;
    default:
      return -1;
  }
}

// Adds every call to the digest as it is made.
class DigestOutput : public GameOutput {
 public:
  explicit DigestOutput(Digest& digest) : digest_(digest) {}

  void drawPicture(PictureName picture, int x, int y) override {
    digest_.addByte('B');
    digest_.addNumbers(assetNumber(picture.file, picture.index), x, y);
  }
  void drawText(GameFile font, Rgb colour, int x, int y, TextAlign align,
                const std::string& words) override {
    digest_.addByte('T');
    digest_.addNumbers(assetNumber(font), colour.r, colour.g, colour.b, x, y,
                       static_cast<int>(align));
    digest_.addText(words);
  }
  void playSound(GameFile sound, float gain) override {
    digest_.addByte('S');
    digest_.addNumber(assetNumber(sound));
    digest_.addFloat(gain);
  }

 private:
  Digest& digest_;
};

void addFruit(Digest& digest, const Fruit& fruit) {
  // A fruit's picture is its kind's; the empty fruit has none.
  const int picture = fruit.type < 0 ? -1 : assetNumber(GameFile::fruitImages, fruit.type);
  digest.addNumbers(fruit.type, fruit.x, fruit.y, picture);
}

void addEndState(Digest& digest, const GameState& state, int steps) {
  digest.addByte('E');
  digest.addNumber(steps);
  for (int c = 0; c < columnCount; ++c) {
    digest.addNumber(state.cups[c].top);
    for (int k = 0; k <= state.cups[c].top; ++k) addFruit(digest, state.cups[c].items[k]);
    digest.addNumber(state.orders[c].top);
    for (int k = 0; k <= state.orders[c].top; ++k) digest.addNumber(state.orders[c].items[k]);
    digest.addNumber(state.orderReady[c]);
  }
  digest.addNumbers(state.score, state.lives, state.fallSpeed);
  digest.addFloat(state.speedRamp);
  digest.addNumbers(state.rampCounter, state.needFruit);
  addFruit(digest, state.falling);
  digest.addNumbers(state.column, state.keyLatch, state.fastDrop, state.dropColumn);
  addFruit(digest, state.dropping);
  digest.addNumbers(state.dropX, state.dropY, state.animFrame, state.animColumn, state.animSet,
                    state.gameOver);
}

// What the games went through, so that the digest is known to cover it.
struct Coverage {
  long steps = 0;
  std::set<int> fallSpeeds;
  std::set<int> landingYs;
  std::set<int> fourthFruitLandingYs;
  int landingsOverARunningDrop = 0;
  int perfectCupsAtTheCeiling = 0;
  int gamesLostByAnEmptyCup = 0;
  int gamesLostAfterAResult = 0;
  int gamesAtTheStepCap = 0;
};

int fruitsInCups(const GameState& state) {
  int fruits = 0;
  for (const BoundedStack<Fruit>& cup : state.cups) fruits += cup.top + 1;
  return fruits;
}

// Notes what one step did, from the state before it and after it.
struct StepWatch {
  bool lands;
  int fruitY;
  int cupFruits;
  bool dropRunning;
  int lives;
  int score;

  explicit StepWatch(const GameState& before)
      : lands(!before.needFruit && before.falling.y >= landingY),
        fruitY(before.falling.y),
        cupFruits(fruitsInCups(before)),
        dropRunning(before.dropColumn != -1),
        lives(before.lives),
        score(before.score) {}

  void note(const GameState& after, Coverage& coverage) const {
    coverage.fallSpeeds.insert(after.fallSpeed);
    if (lands) {
      coverage.landingYs.insert(fruitY);
      // A fourth fruit fills its cup, which is emptied in the same step.
      const bool fourth = fruitsInCups(after) == cupFruits - 3;
      if (fourth) coverage.fourthFruitLandingYs.insert(fruitY);
      if (dropRunning) ++coverage.landingsOverARunningDrop;
    }
    if (lives == maxLives && after.lives == maxLives && after.score == score + 100) {
      ++coverage.perfectCupsAtTheCeiling;
    }
    if (!after.gameOver) return;
    if (after.lives == lives - 4) {
      ++coverage.gamesLostByAnEmptyCup;
    } else {
      ++coverage.gamesLostAfterAResult;
    }
  }
};

// Random keys lose games both ways and fast-drop at low speeds; the guided
// games reach the lives ceiling and fall speeds above 40, where a landing
// cuts the previous fruit's drop short.
constexpr int randomGames = 200;
constexpr int guidedGames = 20;
constexpr int stepCap = 40000;

void playGame(std::uint32_t seed, bool guided, Digest& digest, Coverage& coverage) {
  SeededRandom random(seed);
  std::mt19937 keyChoice(seed);
  DigestOutput output(digest);
  GameState state;
  int n = 0;
  for (; n < stepCap && !state.gameOver; ++n) {
    const StepWatch watch(state);
    playStep(state, playerInput(state, guided, n, keyChoice), output, random);
    digest.addByte('\n');
    watch.note(state, coverage);
  }
  if (!state.gameOver) ++coverage.gamesAtTheStepCap;
  coverage.steps += n;
  addEndState(digest, state, n);
}

std::string hex(std::uint64_t value) {
  std::ostringstream text;
  text << "0x" << std::hex << std::setw(16) << std::setfill('0') << value;
  return text.str();
}

// Whether every value from `first` to `last` is among `seen`.
bool coversRange(const std::set<int>& seen, int first, int last) {
  for (int value = first; value <= last; ++value) {
    if (seen.count(value) == 0) return false;
  }
  return true;
}

std::string listed(const std::set<int>& values) {
  std::ostringstream text;
  for (int value : values) text << value << ' ';
  return text.str();
}

void printCoverage(const Coverage& coverage) {
  std::cout << coverage.steps << " steps\n"
            << "fall speeds: " << listed(coverage.fallSpeeds) << "\n"
            << "landing ys: " << listed(coverage.landingYs) << "\n"
            << "fourth fruits' landing ys: " << listed(coverage.fourthFruitLandingYs) << "\n"
            << "landings over a running drop: " << coverage.landingsOverARunningDrop << "\n"
            << "perfect cups at the lives ceiling: " << coverage.perfectCupsAtTheCeiling << "\n"
            << "games lost by an empty cup: " << coverage.gamesLostByAnEmptyCup
            << ", after a result: " << coverage.gamesLostAfterAResult << "\n";
}

// The digest of those games. When a change of the rules' behaviour is
// intended, run `tests/unit/unit_tests --gtest_filter='*GoldenRecord*'` in a
// build folder, check that the change shows in the figures it prints as
// intended, and paste the new digest it prints here. A digest that changes
// without an intended change of the rules is a fault: a slip, or a compiler or
// processor rounding differently, to be mended as game/rounding.h does.
constexpr std::uint64_t goldenDigest = 0x4fb4cd097aa55ae8ull;

}  // namespace

TEST_F(GameTest, GoldenRecordOfWholeGamesMatchesEveryBuild) {
  Digest digest;
  Coverage coverage;
  for (std::uint32_t seed = 1; seed <= randomGames; ++seed) {
    playGame(seed, false, digest, coverage);
  }
  for (std::uint32_t seed = 1; seed <= guidedGames; ++seed) {
    playGame(seed, true, digest, coverage);
  }
  printCoverage(coverage);
  EXPECT_GE(coverage.steps, 500000);
  EXPECT_EQ(coverage.gamesAtTheStepCap, 0) << "every game is played to its end";
  EXPECT_GT(coverage.gamesLostByAnEmptyCup, 0);
  EXPECT_GT(coverage.gamesLostAfterAResult, 0);
  EXPECT_GT(coverage.perfectCupsAtTheCeiling, 0);
  EXPECT_TRUE(coversRange(coverage.fallSpeeds, 1, 40));
  EXPECT_TRUE(coversRange(coverage.landingYs, 260, 290));
  // A fourth fruit that lands at y 260 to 263 goes on falling into its
  // emptied cup; one that lands at 264 or more draws no drop.
  EXPECT_TRUE(coversRange(coverage.fourthFruitLandingYs, 260, 264));
  EXPECT_GT(coverage.landingsOverARunningDrop, 0);

  EXPECT_EQ(hex(digest.value()), hex(goldenDigest)) << "new digest: " << hex(digest.value());
}
