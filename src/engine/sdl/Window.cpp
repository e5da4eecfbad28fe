#include "engine/sdl/Window.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Debug.h"

namespace lm {

namespace {

// SDL falls back on drivers that draw into memory when there is no display; a window there
// would run unseen. They count only when asked for by name.
bool DrawsUnseen(const char* driver) {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (asked != nullptr && *asked != '\0') return false;
  return driver != nullptr &&
         (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

constexpr const char* kNoDisplay =
    "there is no display to open the window on ({}); run with --headless to play without one";

}  // namespace

Window::Window(const std::string& title, glm::ivec2 size) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(fmt::format(kNoDisplay, SDL_GetError()));
  if (DrawsUnseen(SDL_GetCurrentVideoDriver())) {
    const std::string driver = SDL_GetCurrentVideoDriver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error(
        fmt::format(kNoDisplay, "SDL found only its \"" + driver + "\" video driver"));
  }
  // Touches come as touches; the mouse events SDL would make up from them are not wanted.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                             size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    const std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("the window could not be opened: " + error);
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer_ == nullptr) {
    Debug::LogWarning(
        fmt::format("No hardware renderer ({}); drawing in software", SDL_GetError()));
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer_ == nullptr) {
    const std::string error = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("no renderer for the window: " + error);
  }
  // The display's size bounds the window; a larger size asked for at start is kept.
  SDL_Rect display{0, 0, 0, 0};
  if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) == 0) {
    maxPoints_ = glm::max(glm::ivec2(display.w, display.h), size);
  }
  maxPoints_ = glm::min(maxPoints_, glm::ivec2(kMaxSide));
  SDL_SetWindowMaximumSize(window_, maxPoints_.x, maxPoints_.y);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  Debug::Log(fmt::format("Drawing into the window with SDL's {} renderer ({} video)", info.name,
                         SDL_GetCurrentVideoDriver()));
}

Window::~Window() {
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::size() const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {w, h};
}

void Window::Present() {
  SDL_RenderPresent(renderer_);
}

bool Window::Resize(glm::ivec2 size) {
  const glm::vec2 perPoint = pixelsPerPoint();
  const glm::ivec2 points(glm::round(glm::vec2(size) / perPoint));
  const glm::ivec2 bounded = glm::clamp(points, glm::ivec2(1), maxPoints_);
  SDL_SetWindowSize(window_, bounded.x, bounded.y);
  return true;
}

void Window::KeepWithinBounds() {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w <= maxPoints_.x && h <= maxPoints_.y) return;
  Debug::LogWarning(fmt::format("The window was made {}x{}; it goes back to {}x{}", w, h,
                                std::min(w, maxPoints_.x), std::min(h, maxPoints_.y)));
  SDL_SetWindowSize(window_, std::min(w, maxPoints_.x), std::min(h, maxPoints_.y));
}

glm::vec2 Window::pixelsPerPoint() const {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const glm::vec2 pixels = size();
  return {w > 0 ? pixels.x / static_cast<float>(w) : 1.0f,
          h > 0 ? pixels.y / static_cast<float>(h) : 1.0f};
}

int Window::refreshRate() const {
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
    return mode.refresh_rate;
  return 60;
}

}  // namespace lm
