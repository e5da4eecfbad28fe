#pragma once

#include <SDL.h>

#include <array>
#include <vector>

#include <glm/glm.hpp>

namespace lm {

// Quads waiting to be drawn with SDL_RenderGeometry: consecutive quads with the same texture
// (or none) go out in one call. Quads wholly outside the viewport are dropped.
class GeometryBatch {
 public:
  void Begin(SDL_Renderer* renderer, glm::vec2 viewportSize);
  // Corners in viewport pixels (y down): top left, top right, bottom right, bottom left.
  void AddQuad(SDL_Texture* texture, std::array<SDL_Vertex, 4> corners);
  void Flush();

 private:
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  glm::vec2 viewport_{0.0f};
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace lm
