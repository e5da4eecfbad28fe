#pragma once

#include <cmath>

namespace lm {

// The nearest whole number, halves to the even neighbour (2.5 gives 2, 3.5 gives 4, -2.5
// gives -2), whatever the floating-point rounding mode is set to.
inline float RoundHalfToEven(float v) {
  const float down = std::floor(v);
  const float rest = v - down;
  if (rest < 0.5f) return down;
  if (rest > 0.5f) return down + 1.0f;
  return std::fmod(down, 2.0f) == 0.0f ? down : down + 1.0f;
}

}  // namespace lm
