#include "engine/sdl/RenderSystem.h"

#include "engine/Engine.h"

#include <SDL.h>

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/sdl/GeometryBatch.h"
#include "engine/sdl/SceneDrawer.h"
#include "engine/sdl/TextRunCache.h"
#include "engine/sdl/TextureCache.h"

namespace lm {
namespace {

// Text runs not drawn for this many frames are freed.
constexpr uint64_t kKeepTextFrames = 120;
// Copies of freed pictures are looked for this often.
constexpr uint64_t kSweepEvery = 60;

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderTarget> target)
    : target_(std::move(target)),
      textures_(std::make_unique<TextureCache>(target_->renderer())),
      texts_(std::make_unique<TextRunCache>(target_->renderer())),
      batch_(std::make_unique<GeometryBatch>()) {}

RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Current() {
  return Engine::HasCurrent() ? Engine::Current().GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::Render() {
  ++frame_;
  AppState& app = Engine::Current().app();
  if (target_->Fit({app.screenWidth, app.screenHeight})) {
    textures_->Reset(target_->renderer());
    texts_->Reset(target_->renderer());
  }
  SDL_Renderer* renderer = target_->renderer();
  const glm::ivec2 size = target_->size();
  SDL_RenderSetViewport(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);

  SceneDrawer drawer(*textures_, *texts_, *batch_);
  for (Camera* camera : Camera::allCameras()) {
    drawer.Draw(*camera, renderer, size, frame_);
    SDL_RenderSetViewport(renderer, nullptr);
    Engine::Current().objects().RunPostRender(camera->gameObject(), *camera);
  }
  drawn_ = true;
}

void RenderSystem::EndFrame() {
  if (drawn_ && !captures_.empty()) {
    const glm::ivec2 size = target_->size();
    Texture2D frame(size.x, size.y);
    ReadPixels({0, 0, size.x, size.y}, frame, 0, 0);
    frame.Apply();
    for (auto& done : std::exchange(captures_, {}))
      done(frame);
  }
  if (drawn_) target_->Present();
  drawn_ = false;
  texts_->Sweep(frame_, kKeepTextFrames);
  if (frame_ % kSweepEvery == 0) textures_->Sweep();
}

bool RenderSystem::ReadPixels(glm::ivec4 rect, Texture2D& into, int destX, int destY) {
  const glm::ivec2 size = target_->size();
  // The part of the rectangle that is on the screen and lands inside the picture.
  const int x0 = std::max({rect.x, 0, rect.x - destX});
  const int y0 = std::max({rect.y, 0, rect.y - destY});
  const int x1 = std::min({rect.x + rect.z, size.x, rect.x + into.width() - destX});
  const int y1 = std::min({rect.y + rect.w, size.y, rect.y + into.height() - destY});
  if (x1 <= x0 || y1 <= y0) return false;
  const int w = x1 - x0;
  const int h = y1 - y0;
  std::vector<Color32> rows(static_cast<size_t>(w) * static_cast<size_t>(h));
  const SDL_Rect area{x0, size.y - y1, w, h};  // SDL counts rows from the top
  if (SDL_RenderReadPixels(target_->renderer(), &area, SDL_PIXELFORMAT_RGBA32, rows.data(),
                           w * 4) != 0) {
    Debug::LogError(fmt::format("The screen could not be read: {}", SDL_GetError()));
    return false;
  }
  std::vector<Color32>& pixels = into.mutablePixels();
  for (int row = 0; row < h; ++row) {
    const Color32* src = rows.data() + static_cast<size_t>(h - 1 - row) * static_cast<size_t>(w);
    const int ty = destY + (y0 - rect.y) + row;
    const int tx = destX + (x0 - rect.x);
    std::copy(src, src + w, pixels.begin() + static_cast<ptrdiff_t>(ty) * into.width() + tx);
  }
  return true;
}

void RenderSystem::CaptureFrame(std::function<void(const Texture2D&)> done) {
  captures_.push_back(std::move(done));
}

}  // namespace lm
