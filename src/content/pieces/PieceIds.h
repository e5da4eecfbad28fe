#pragma once

#include <cstdint>

namespace lm {

// The identifiers of the piece templates, the one place they are written down. Level files
// name pieces by them, so an identifier never changes and is never given to another piece:
// a new piece takes the next free number.
enum class PieceId : int32_t {
  GroundTop = 0,
  GroundFill = 1,
  Platform = 2,
  PlatformWide = 3,
  PlatformLong = 4,
  StoneBlock = 5,
  BigStoneBlock = 6,
  Crate = 7,
  BrickWall = 8,
  StoneColumn = 9,
  Bush = 10,
  Flowers = 11,
  Rock = 12,
  Signpost = 13,
  Tree = 14,
  Mushrooms = 15,
  LevelStart = 16,
  LevelEnd = 17,
};

}  // namespace lm
