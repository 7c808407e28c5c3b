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
#include <vector>

#include "game_fixture.h"

namespace {

// FNV-1a over a canonical text of the calls: integers in decimal, floats by
// their bit pattern, strings by their length and bytes, assets by their index.
// One value runs over all the games, another over the current game alone.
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
    value_ = next(value_, byte);
    gameValue_ = next(gameValue_, byte);
  }

  void startGame() { gameValue_ = offsetBasis; }

  std::uint64_t value() const { return value_; }
  std::uint64_t gameValue() const { return gameValue_; }

 private:
  static constexpr std::uint64_t offsetBasis = 0xcbf29ce484222325ull;

  static std::uint64_t next(std::uint64_t value, char byte) {
    return (value ^ static_cast<unsigned char>(byte)) * 0x100000001b3ull;
  }

  std::uint64_t value_ = offsetBasis;
  std::uint64_t gameValue_ = offsetBasis;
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
  digest.addNumbers(state.column, state.keyLatch, state.fastDrop, state.drop.column);
  addFruit(digest, state.drop.fruit);
  digest.addNumbers(state.drop.x, state.drop.y, state.resultAnimation.frame,
                    state.resultAnimation.column, state.resultAnimation.set, state.gameOver);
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
        dropRunning(before.drop.column != -1),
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
  digest.startGame();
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

std::string hex(std::uint64_t value, int digits = 16) {
  std::ostringstream text;
  text << "0x" << std::hex << std::setw(digits) << std::setfill('0') << value;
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
// intended, and paste the new digest and game digests it prints here. A
// digest that changes without an intended change of the rules is a fault: a
// slip, or a compiler or processor rounding differently, to be mended as
// game/rounding.h does.
constexpr std::uint64_t goldenDigest = 0x4fb4cd097aa55ae8ull;

// The low 32 bits of each game's own digest, random games by seed, then the
// guided ones: a failing record names the first game that differs.
constexpr std::uint32_t gameDigests[randomGames + guidedGames] = {
    0xeb802815, 0x0e7324e6, 0x672a6bf9, 0xc17842e1, 0xb6a87f8c, 0xb9916a63, 0x1386b82c, 0x840b863d,
    0xe7eee4dd, 0xcd15092f, 0x6359ecef, 0x6b7d0925, 0x1f5c8fe8, 0x9994809c, 0x5c1a963f, 0x908c5496,
    0xbba977f6, 0x1fa79bd7, 0x8176a47a, 0x1b8018f5, 0x3c166a1d, 0x3269cfa3, 0x945f3c94, 0xd08e9e46,
    0x010e110b, 0x0ffc0c9e, 0xc366e204, 0x82491ccd, 0xb3f9c3c4, 0x79d3e8a7, 0x3af2818e, 0x1f39139e,
    0x6f105279, 0x9ad502c1, 0x437f7453, 0x9800a9cc, 0xf6178b18, 0x5152930e, 0xa07808ff, 0x1dae76dc,
    0xbc45d37e, 0x46000bd5, 0x2c797239, 0xae00259c, 0xf199cd64, 0xf53c4135, 0xf5fc8ec5, 0xe52636bf,
    0x39fe478b, 0xebe3b6b7, 0xff92cc98, 0xc7c9f1c8, 0x81446613, 0x3072f697, 0xdfeb13c2, 0xc4682cf0,
    0x87f3cc0f, 0x2eab8aa2, 0x50616ea8, 0x9c216e5b, 0x3203b7b7, 0x2ca04d38, 0x20dddd47, 0xf9ed3aa9,
    0x6a900027, 0x6e583830, 0xb05d8762, 0x0ae0e9e3, 0x027f4cca, 0xa62fd154, 0x1c437a82, 0x9e57cdf3,
    0xa6f13d1a, 0x01a8f596, 0xd08a0e70, 0x6147db74, 0xac5b806e, 0x4d515060, 0x0f79172d, 0x0bf84f39,
    0xb1096b49, 0x3c63dce5, 0x52f787dc, 0xbce86241, 0x3596413a, 0x4fae66ce, 0xb8620803, 0x8bdc1cfe,
    0x20185d10, 0x7565387c, 0x0a811a9d, 0xde4e727f, 0xd9385b33, 0x5a1f6eba, 0x15e3769f, 0xfa063c8a,
    0x455eb58f, 0x57c8aba1, 0x19247dba, 0x5c12ed56, 0x315bc343, 0xf327f925, 0x26a7c5f4, 0x0968fea5,
    0x95a0131c, 0xe6544788, 0x0e426a25, 0x5ff0d34f, 0xcde9437d, 0xcc546f5a, 0x477391b4, 0x87c4aabf,
    0x611203ef, 0xd8554271, 0x5b359182, 0x1e42548f, 0x2b5a35d3, 0x2da51fd5, 0x569f2b61, 0x943196a0,
    0x5fda6ea5, 0x4ca753cc, 0xe94a6c80, 0x9b9431c0, 0x7006eaf5, 0x04c2ef34, 0x01a07ff1, 0x6aa272b7,
    0x0b6ab390, 0xad7fb2b3, 0xda1af782, 0x5b783b50, 0x4dd6c372, 0xd4b999dc, 0xc7b38535, 0x9e09cd6d,
    0xae7b5f30, 0xff22dfa3, 0xa6d65ad1, 0x8cac42ea, 0x05349659, 0x1f096ee2, 0x3f2a2168, 0x1b476643,
    0xab1a7d34, 0x1fc8707a, 0x85c50ec0, 0xfc49e056, 0x8c0bd513, 0x409fe07b, 0xc8faea57, 0x4fe6b79f,
    0x001c29ff, 0x5a932652, 0x7cc358fe, 0xfd2fe5ed, 0x9f507b3b, 0xeb18f42f, 0x3004be9b, 0x2ce29998,
    0xa07c9ef8, 0x180c984e, 0x6778c94f, 0xbe476cd8, 0x58da3ff3, 0xe45501bb, 0x9c3b98ef, 0x6d9e99cf,
    0x0bc19e9c, 0x866241a1, 0x47e5dfd6, 0x614ea263, 0xd61b9f8c, 0xf5f7ca64, 0x78555dc5, 0x50934316,
    0x98c60994, 0x06fe8466, 0x96c04383, 0x6994bf92, 0x01208fbb, 0x09776f4f, 0x8d4bc61b, 0x29be5391,
    0xf4101d2a, 0x6852c99d, 0xe420d88e, 0xce8fa6cf, 0xfae18b9a, 0x02bdfb15, 0x8084ca64, 0x3a1320ed,
    0x24dc94c7, 0xa05ee629, 0x9c531b44, 0x81801ad5, 0x5c89308e, 0x8828ccc5, 0xc0604f90, 0xd30f46df,
    0xd1374317, 0xa636061b, 0xddef0fd4, 0xd1828e43, 0x0c8a2a75, 0x38167616, 0x8c5919cb, 0xb7d16e86,
    0xa4e722f1, 0xe541336e, 0x4c5a4506, 0xd28090ed, 0xf2d8e939, 0x9b871bab, 0x4d4b5ef8, 0x9b2c7d0e,
    0x2c394289, 0xbdcba129, 0x1ed0598f, 0x4274d19a};

std::string gameName(int game) {
  return game < randomGames ? "random game of seed " + std::to_string(game + 1)
                            : "guided game of seed " + std::to_string(game - randomGames + 1);
}

std::string digestTable(const std::vector<std::uint32_t>& digests) {
  std::ostringstream text;
  for (std::uint32_t digest : digests) text << hex(digest, 8) << ", ";
  return text.str();
}

// The first game whose digest differs from the record, or none.
std::string firstDifferentGame(const std::vector<std::uint32_t>& digests) {
  for (std::size_t game = 0; game < digests.size(); ++game) {
    if (digests[game] != gameDigests[game]) return gameName(static_cast<int>(game));
  }
  return "none";
}

}  // namespace

TEST_F(GameTest, GoldenRecordOfWholeGamesMatchesEveryBuild) {
  Digest digest;
  Coverage coverage;
  std::vector<std::uint32_t> digests;
  for (std::uint32_t seed = 1; seed <= randomGames; ++seed) {
    playGame(seed, false, digest, coverage);
    digests.push_back(static_cast<std::uint32_t>(digest.gameValue()));
  }
  for (std::uint32_t seed = 1; seed <= guidedGames; ++seed) {
    playGame(seed, true, digest, coverage);
    digests.push_back(static_cast<std::uint32_t>(digest.gameValue()));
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

  EXPECT_EQ(hex(digest.value()), hex(goldenDigest))
      << "new digest: " << hex(digest.value())
      << "\nfirst game that differs: " << firstDifferentGame(digests);
  EXPECT_EQ(firstDifferentGame(digests), "none") << "new game digests: " << digestTable(digests);
}
