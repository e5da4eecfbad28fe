#pragma once

#include <string>

#include "engine/sdl/RenderTarget.h"

struct SDL_Window;

namespace lm {

// The game's resizable window and its SDL renderer (hardware when there is one, else SDL's
// software renderer). Sizes are in drawable pixels, which on high-density screens are more
// than the window's points.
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

  SDL_Window* window() const { return window_; }
  // Drawable pixels per window point (1 unless the screen is high-density).
  glm::vec2 pixelsPerPoint() const;
  // The display's refresh rate, or 60 when it does not say.
  int refreshRate() const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace lm
