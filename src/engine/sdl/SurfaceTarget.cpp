#include "engine/sdl/SurfaceTarget.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace lm {

SurfaceTarget::SurfaceTarget(glm::ivec2 size) {
  Create(size);
}

SurfaceTarget::~SurfaceTarget() {
  Release();
}

void SurfaceTarget::Create(glm::ivec2 size) {
  size_ = glm::clamp(size, glm::ivec2(1), glm::ivec2(kMaxSide));
  // ARGB8888 is the software blitters' fast path.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, size_.x, size_.y, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_ == nullptr)
    throw std::runtime_error(std::string("no picture to draw into: ") + SDL_GetError());
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (renderer_ == nullptr) {
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
  }
}

void SurfaceTarget::Release() {
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
  renderer_ = nullptr;
  surface_ = nullptr;
}

bool SurfaceTarget::Fit(glm::ivec2 screenSize, const std::function<void()>& release) {
  if (glm::clamp(screenSize, glm::ivec2(1), glm::ivec2(kMaxSide)) == size_) return false;
  release();
  Release();
  Create(screenSize);
  return true;
}

}  // namespace lm
