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
  // No pixel of it is see-through: drawn untinted or with an opaque tint, it needs no blending.
  bool opaque = false;
};

// Quads waiting to be drawn with SDL_RenderGeometry: consecutive quads with the same texture
// (or none) go out in one call. Quads wholly outside the viewport, or of no size, are dropped;
// an upright one of one plain colour is filled as a rectangle.
// On the software renderer an upright quad that SDL would draw on a slow path (turned,
// mirrored, stretched or tinted) is drawn as a plain copy of a picture made to look that way.
// What cannot show through (an opaque picture or colour with an opaque tint) is drawn without
// blending, which looks the same and costs less.
class GeometryBatch {
 public:
  GeometryBatch() = default;
  ~GeometryBatch();
  GeometryBatch(const GeometryBatch&) = delete;
  GeometryBatch& operator=(const GeometryBatch&) = delete;

  void Begin(SDL_Renderer* renderer, glm::vec2 viewportSize, uint64_t frame);
  // As Begin, but the quads that follow until the next Begin are not drawn: the copies they
  // would be drawn as are made now, for a later frame.
  void BeginPreparing(SDL_Renderer* renderer, glm::vec2 viewportSize, uint64_t frame);
  // Lets go of what the batch made with its renderer, before that renderer goes.
  void Reset();
  // Corners in viewport pixels (y down): top left, top right, bottom right, bottom left.
  void AddQuad(const Picture& picture, std::array<SDL_Vertex, 4> corners);
  void Flush();
  // The plain colour pictures kept for see-through fills on the software renderer.
  size_t fillCount() const { return fills_.size(); }

 private:
  // A plain colour over the pixels of an upright quad. A see-through one on the software
  // renderer is a copy of a picture of that colour with one alpha for all of it, which SDL
  // blends about five times faster than a filled rectangle or two triangles (a fade over a
  // 1280 x 720 screen: 0.8 ms against 4.3 ms a frame).
  void FillRect(const SDL_Rect& onScreen, SDL_Color colour);
  // The software renderer's picture of one colour, without alpha, at least as large as `size`.
  SDL_Texture* FillPicture(SDL_Color colour, glm::ivec2 size);
  void PrepareCopy(const Picture& picture, const std::array<SDL_Vertex, 4>& corners,
                   const SDL_Rect& onScreen);
  // True when the quad went out as a copy made for its look.
  bool DrawAsCopy(const Picture& picture, const std::array<SDL_Vertex, 4>& corners,
                  const SDL_Rect& onScreen);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool blend_ = true;  // how the quads waiting for texture_ are drawn
  bool preparing_ = false;
  glm::vec2 viewport_{0.0f};
  uint64_t frame_ = 0;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  bool software_ = false;
  struct Fill {
    SDL_Texture* texture = nullptr;
    SDL_Color colour{};
    glm::ivec2 size{0};
    uint64_t lastFrame = 0;
  };
  // The fill pictures of the last few colours used (a fade over a see-through panel takes two).
  std::vector<Fill> fills_;
};

}  // namespace lm
