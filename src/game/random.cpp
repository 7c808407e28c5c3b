#include "game/random.h"

#include <cstdlib>

// The game's draws are defined on 0..32767. Where rand() is wider (glibc's
// reaches 2^31 - 1) its top 15 bits are taken: the low bits of some C
// generators are the weakest. Where RAND_MAX is 32767 the divisor is 1.
int CRandom::next() { return std::rand() / (RAND_MAX / 32768 + 1); }
