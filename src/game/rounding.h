#pragma once

// Values rounded to the precision of their type, on every compiler and
// processor. Where float and double arithmetic is carried in extended
// precision (the x87 unit of 32-bit x86) a cast may leave the extra digits in
// the register; storing through a volatile forces the rounding there, and
// costs nothing that matters where the arithmetic is already exact.

inline float roundedToFloat(double value) {
  volatile float stored = static_cast<float>(value);
  return stored;
}

inline double roundedToDouble(double value) {
  volatile double stored = value;
  return stored;
}
