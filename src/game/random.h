#pragma once

// The game's random draws, each 0..randomMax.
constexpr int randomMax = 32767;

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual int next() = 0;
};

// The C library's generator, seeded once by main with srand.
class CRandom : public RandomSource {
 public:
  int next() override;
};
