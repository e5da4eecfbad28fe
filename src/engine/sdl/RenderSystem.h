#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/EngineSystem.h"
#include "engine/object/Ref.h"

struct SDL_Renderer;

namespace lm {

class Camera;
class GameObject;
class GeometryBatch;
class RenderTarget;
class SceneDrawer;
class TextRunCache;
class Texture2D;
class TextureCache;

// Draws every enabled camera, by rising depth, into the render target, and after each camera
// calls OnPostRender on the components of that camera's object. The finished frame is shown
// at the end of the frame, so end-of-frame routines can still read it back.
class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(std::unique_ptr<RenderTarget> target);
  ~RenderSystem() override;

  void Render() override;
  // Has what drawing everything under `root` takes (copies for its looks, its texts' pictures)
  // made at the start of the next frame's drawing, shown or not, by the first camera that would
  // show each part: a dialog prepared so when its scene loads costs no more than any frame the
  // first time it opens.
  void PrepareAhead(GameObject& root);
  void EndFrame() override;

  // Copies `rect` (x, y, width, height in screen pixels from the lower-left corner) of what
  // has been drawn this frame into `into`, with the rectangle's lower-left pixel at (destX,
  // destY): row 0 of the picture is the rectangle's bottom row. Parts outside the screen or the
  // picture are left as they were. What has been drawn is there from the first camera's
  // OnPostRender until the end of the frame.
  bool ReadPixels(glm::ivec4 rect, Texture2D& into, int destX, int destY);
  // Hands the whole finished frame to `done` at the end of this frame, before it is shown.
  void CaptureFrame(std::function<void(const Texture2D&)> done);

  RenderTarget& target() { return *target_; }
  const TextureCache& textures() const { return *textures_; }
  const TextRunCache& texts() const { return *texts_; }
  const GeometryBatch& batch() const { return *batch_; }

  // The renderer system of the running engine, or none.
  static RenderSystem* Current();

 private:
  void Prepare(const std::vector<Camera*>& cameras, SDL_Renderer* renderer, glm::ivec2 size);

  // Declared first, freed last: the caches hold the renderer's textures.
  std::unique_ptr<RenderTarget> target_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<TextRunCache> texts_;
  std::unique_ptr<GeometryBatch> batch_;
  std::unique_ptr<SceneDrawer> drawer_;
  std::vector<std::function<void(const Texture2D&)>> captures_;
  uint64_t frame_ = 0;
  bool drawn_ = false;
  std::vector<Ref<GameObject>> toPrepare_;
};

}  // namespace lm
