#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderRegistry.h"

struct SDL_Renderer;

namespace lm {

class Camera;
struct Color;
class GeometryBatch;
class ParticleSystem;
class QuadRenderer;
class Renderer;
class SpriteRenderer;
class TextLayout;
class TextRunCache;
class TextureCache;

// Draws what one camera sees into its viewport: the enabled renderers on the layers of its
// culling mask, between its clip planes, in order of sorting order, then of distance along the
// view (farther first), then of creation. Only the renderers near the view are looked at, and
// a text's lines off the viewport are not rasterised.
class SceneDrawer {
 public:
  SceneDrawer(TextureCache& textures, TextRunCache& texts, GeometryBatch& batch)
      : textures_(textures), texts_(texts), batch_(batch) {}

  void Draw(const Camera& camera, SDL_Renderer* renderer, glm::ivec2 screen, uint64_t frame);
  // Whether drawing the camera first paints every pixel of the screen with its clear colour
  // before anything else, so that the screen needs no clearing of its own.
  static bool ClearsScreen(const Camera& camera, glm::ivec2 screen);
  // Makes now what drawing `renderers` through the camera takes (the copies for their looks,
  // their texts' pictures), shown or not, and draws nothing: a later frame that shows them
  // costs no more than any other.
  void Prepare(const Camera& camera, const std::vector<Renderer*>& renderers,
               SDL_Renderer* renderer, glm::ivec2 screen, uint64_t frame);

 private:
  // The object's own units to viewport pixels (y down).
  using Placement = glm::mat4;
  struct Item {
    Renderer* renderer;
    float depth;
    uint64_t objectOrder;
    uint64_t componentOrder;
  };

  // Fills items_ with what the camera draws, in drawing order.
  void FindVisible(const Camera& camera, const glm::mat4& toCamera,
                   const std::optional<RenderRegistry::Area>& area);
  // The camera's own units to viewport pixels (y down).
  static glm::mat4 ToViewport(const Camera& camera);
  void DrawRenderer(const Renderer& renderer, const glm::mat4& toViewport);
  void DrawSprite(const SpriteRenderer& sprite, const Placement& m);
  void DrawQuad(const QuadRenderer& quad, const Placement& m);
  // Particles live in world space and face the camera: `toViewport` places world points.
  void DrawParticles(const ParticleSystem& particles, const glm::mat4& toViewport);
  void DrawText(const TextLayout& layout, glm::vec2 origin, float em, const Color& color,
                const Placement& m);

  TextureCache& textures_;
  TextRunCache& texts_;
  GeometryBatch& batch_;
  uint64_t frame_ = 0;
  bool preparing_ = false;
  // Kept from frame to frame, so that a frame allocates nothing for them.
  std::vector<Renderer*> candidates_;
  std::vector<Item> items_;
  glm::vec2 viewport_{0.0f};  // of the camera being drawn, in pixels
};

}  // namespace lm
