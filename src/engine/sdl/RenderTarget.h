#pragma once

#include <functional>

#include <glm/glm.hpp>

struct SDL_Renderer;

namespace lm {

// Where the renderer system draws: a window, or a picture in memory when headless.
class RenderTarget {
 public:
  virtual ~RenderTarget() = default;
  virtual SDL_Renderer* renderer() const = 0;
  virtual glm::ivec2 size() const = 0;  // pixels
  // Before each frame, with the screen size the engine has. A window keeps its own size (it
  // reports changes itself); a picture follows with a new SDL renderer, calling `release` first
  // while the old one can still free its textures. True when the renderer was replaced.
  virtual bool Fit(glm::ivec2 screenSize, const std::function<void()>& release) {
    (void)screenSize;
    (void)release;
    return false;
  }
  // Shows the finished frame.
  virtual void Present() {}
  // Asks for a new size in pixels. True when the target changes size itself and reports it (a
  // window); false when it follows the engine's screen size (a picture), which the caller sets.
  virtual bool Resize(glm::ivec2 size) {
    (void)size;
    return false;
  }

  // No target grows past this many pixels a side, so that a huge window or a mistyped size
  // costs a bounded amount of memory (8192 x 8192 x 4 bytes for the frame).
  static constexpr int kMaxSide = 8192;
};

}  // namespace lm
