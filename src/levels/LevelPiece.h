#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

namespace lm {

// What a level's text keeps of one placed piece: its template's identifier and where it stands.
struct LevelPiece {
  int32_t assetId = 0;
  glm::vec3 position{0.0f};

  bool operator==(const LevelPiece&) const = default;
};

}  // namespace lm
