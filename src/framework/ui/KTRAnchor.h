#pragma once

namespace lm {

// The point of a background that stays at its builder's origin.
enum class KTRAnchor {
  upperLeft = 0,
  upperCenter = 1,
  upperRight = 2,
  middleLeft = 3,
  middleCenter = 4,
  middleRight = 5,
  lowerLeft = 6,
  lowerCenter = 7,
  lowerRight = 8,
};

}  // namespace lm
