#pragma once

#include "engine/sdl/RenderTarget.h"

struct SDL_Surface;

namespace lm {

// A picture in memory drawn by SDL's software renderer: needs no display and no video
// subsystem, so headless runs and tests draw exactly what a window would.
class SurfaceTarget : public RenderTarget {
 public:
  explicit SurfaceTarget(glm::ivec2 size);
  ~SurfaceTarget() override;
  SurfaceTarget(const SurfaceTarget&) = delete;
  SurfaceTarget& operator=(const SurfaceTarget&) = delete;

  SDL_Renderer* renderer() const override { return renderer_; }
  glm::ivec2 size() const override { return size_; }
  bool Fit(glm::ivec2 screenSize, const std::function<void()>& release) override;

 private:
  void Create(glm::ivec2 size);
  void Release();

  glm::ivec2 size_{0};
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace lm
