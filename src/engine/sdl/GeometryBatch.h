#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace lm {

class SoftwarePicture;

// A picture as the batch draws it: the renderer's texture (none: plain colour) and, on the
// software renderer, its own pixels, from which it makes the copies that SDL draws fast.
struct Picture {
  SDL_Texture* texture = nullptr;
  SoftwarePicture* pixels = nullptr;
};

// Quads waiting to be drawn with SDL_RenderGeometry: consecutive quads with the same texture
// (or none) go out in one call. Quads wholly outside the viewport, or of no size, are dropped.
// On the software renderer an upright quad that SDL would draw on a slow path (turned,
// mirrored, stretched or tinted) is drawn as a plain copy of a picture made to look that way.
class GeometryBatch {
 public:
  void Begin(SDL_Renderer* renderer, glm::vec2 viewportSize, uint64_t frame);
  // Corners in viewport pixels (y down): top left, top right, bottom right, bottom left.
  void AddQuad(const Picture& picture, std::array<SDL_Vertex, 4> corners);
  void Flush();

 private:
  // True when the quad went out as a copy made for its look.
  bool DrawAsCopy(const Picture& picture, const std::array<SDL_Vertex, 4>& corners,
                  const SDL_Rect& onScreen);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  glm::vec2 viewport_{0.0f};
  uint64_t frame_ = 0;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace lm
