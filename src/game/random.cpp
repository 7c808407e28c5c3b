#include "game/random.h"

#include <cstdlib>

// Where rand() is wider than the game's draws (glibc's reaches 2^31 - 1) its
// top bits are taken: the low bits of some C generators are the weakest.
// Where RAND_MAX is randomMax the divisor is 1.
int CRandom::next() { return std::rand() / (RAND_MAX / (randomMax + 1) + 1); }
