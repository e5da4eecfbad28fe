#include "engine/sdl/GeometryBatch.h"

#include <algorithm>
#include <cmath>

namespace lm {

void GeometryBatch::Begin(SDL_Renderer* renderer, glm::vec2 viewportSize) {
  Flush();
  renderer_ = renderer;
  viewport_ = viewportSize;
}

namespace {

bool Near(float a, float b) {
  return std::abs(a - b) < 1e-3f;
}

// Every edge runs along x or y, whatever quarter turn the quad has (turns come with rounding
// errors far below a pixel).
bool Upright(const std::array<SDL_Vertex, 4>& c) {
  const auto& [p0, p1, p2, p3] =
      std::array{c[0].position, c[1].position, c[2].position, c[3].position};
  const bool edgesAlong =
      Near(p0.x, p3.x) && Near(p1.x, p2.x) && Near(p0.y, p1.y) && Near(p2.y, p3.y);
  const bool edgesAcross =
      Near(p0.x, p1.x) && Near(p2.x, p3.x) && Near(p0.y, p3.y) && Near(p1.y, p2.y);
  return edgesAlong || edgesAcross;
}

}  // namespace

void GeometryBatch::AddQuad(SDL_Texture* texture, std::array<SDL_Vertex, 4> corners) {
  // An upright quad goes on whole pixels: its edges stay crisp, neighbours meet without a seam
  // whichever way they are turned, and a picture made at the screen's resolution is copied
  // pixel for pixel (SDL's fast path).
  if (Upright(corners)) {
    for (SDL_Vertex& v : corners)
      v.position = {std::round(v.position.x), std::round(v.position.y)};
  }
  float minX = corners[0].position.x;
  float maxX = minX;
  float minY = corners[0].position.y;
  float maxY = minY;
  for (const SDL_Vertex& v : corners) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
    minY = std::min(minY, v.position.y);
    maxY = std::max(maxY, v.position.y);
  }
  if (maxX <= 0.0f || maxY <= 0.0f || minX >= viewport_.x || minY >= viewport_.y) return;
  if (texture != texture_) {
    Flush();
    texture_ = texture;
  }
  const int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), corners.begin(), corners.end());
  for (const int i : {0, 1, 2, 0, 2, 3})
    indices_.push_back(base + i);
}

void GeometryBatch::Flush() {
  if (!indices_.empty() && renderer_ != nullptr) {
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
  }
  vertices_.clear();
  indices_.clear();
}

}  // namespace lm
