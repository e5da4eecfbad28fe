#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace lm {

class Texture2D;

// A region of a texture shown as a quad: `rect` in texture pixels (origin lower left),
// `pivot` normalised within the rect (0.5, 0.5 is the centre), and `pixelsPerUnit` pixels per
// world unit.
struct Sprite {
  std::shared_ptr<Texture2D> texture;
  glm::vec4 rect{0.0f};  // x, y, width, height
  glm::vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;
  std::string name;

  // The whole texture with the pivot at its centre.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture,
                                        float pixelsPerUnit = 100.0f,
                                        glm::vec2 pivot = {0.5f, 0.5f}, std::string name = {});

  // Size in world units.
  glm::vec2 worldSize() const { return glm::vec2(rect.z, rect.w) / pixelsPerUnit; }
};

}  // namespace lm
