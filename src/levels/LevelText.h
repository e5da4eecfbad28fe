#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "levels/LevelPiece.h"

namespace lm {

// The level text, line 2 of a level file: a JSON array with one object per piece, such as
// [{"id":3,"pos":"(4.00, -1.00, 0.00)"}]. Numbers always use "." as the decimal point, whatever
// the device's number settings.
class LevelText {
 public:
  static std::string Write(std::span<const LevelPiece> pieces);
  // The pieces in text order. Elements without "id" or "pos" are skipped; elements whose "id" is
  // not an integer or whose "pos" can't be read are skipped with an error line, as is everything
  // when the text is not a JSON array. "id" is narrowed to 32 bits.
  static std::vector<LevelPiece> Read(std::string_view text);

  // "(x, y, z)", each component rounded to two decimals: (1.50, -2.00, 0.00).
  static std::string WritePosition(glm::vec3 position);
  // Drops the first and last character, splits the rest at each "," and reads the first three
  // parts as decimal numbers, spaces around them ignored. None if that fails.
  static std::optional<glm::vec3> ReadPosition(std::string_view text);
};

}  // namespace lm
