#pragma once

// Values rounded to their type's precision on every compiler and processor.
// Where float and double arithmetic is carried in extended precision (the x87
// unit of 32-bit x86), a cast may keep the extra digits in the register; a
// store through a volatile forces the rounding. Elsewhere it changes nothing.

inline float roundedToFloat(double value) {
  volatile float stored = static_cast<float>(value);
  return stored;
}

inline double roundedToDouble(double value) {
  volatile double stored = value;
  return stored;
}
