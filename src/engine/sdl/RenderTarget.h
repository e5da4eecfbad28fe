#pragma once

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
  // reports changes itself); a picture follows. True when the SDL renderer was replaced.
  virtual bool Fit(glm::ivec2 screenSize) {
    (void)screenSize;
    return false;
  }
  // Shows the finished frame.
  virtual void Present() {}
};

}  // namespace lm
