#pragma once

#include <string>

#include "engine/sdl/RenderTarget.h"

struct SDL_Window;

namespace lm {

// The game's resizable window and its SDL renderer (hardware when there is one, else SDL's
// software renderer). Sizes are in drawable pixels, which on high-density screens are more
// than the window's points. The window grows no larger than its display (or the size it was
// opened at, when that is larger), and never past kMaxSide.
class Window : public RenderTarget {
 public:
  // Starts SDL's video subsystem; throws std::runtime_error when no window can be opened.
  Window(const std::string& title, glm::ivec2 size);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Renderer* renderer() const override { return renderer_; }
  glm::ivec2 size() const override;
  void Present() override;
  bool Resize(glm::ivec2 size) override;
  // Takes the window back to its largest size when it was made larger from outside (with no
  // window manager to keep to the limit, X lets any size through).
  void KeepWithinBounds();

  SDL_Window* window() const { return window_; }
  // Drawable pixels per window point (1 unless the screen is high-density).
  glm::vec2 pixelsPerPoint() const;
  // The display's refresh rate, or 60 when it does not say.
  int refreshRate() const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  glm::ivec2 maxPoints_{kMaxSide};
};

}  // namespace lm
