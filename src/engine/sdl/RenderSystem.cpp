#include "engine/sdl/RenderSystem.h"

#include "engine/Engine.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/GeometryBatch.h"
#include "engine/sdl/RenderTarget.h"
#include "engine/sdl/SceneDrawer.h"
#include "engine/sdl/TextRunCache.h"
#include "engine/sdl/TextureCache.h"

namespace lm {
namespace {

// Text runs and copies made for looks that were not drawn for this many frames are freed.
constexpr uint64_t kKeepTextFrames = 120;
// Copies of freed pictures are looked for this often.
constexpr uint64_t kSweepEvery = 60;

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderTarget> target)
    : target_(std::move(target)),
      textures_(std::make_unique<TextureCache>(target_->renderer())),
      texts_(std::make_unique<TextRunCache>(target_->renderer())),
      batch_(std::make_unique<GeometryBatch>()),
      drawer_(std::make_unique<SceneDrawer>(*textures_, *texts_, *batch_)) {}

RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Current() {
  return Engine::HasCurrent() ? Engine::Current().GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::Render() {
  ++frame_;
  AppState& app = Engine::Current().app();
  const auto release = [&] {
    textures_->Reset(nullptr);
    texts_->Reset(nullptr);
    batch_->Reset();
  };
  if (target_->Fit({app.screenWidth, app.screenHeight}, release)) {
    textures_->Reset(target_->renderer());
    texts_->Reset(target_->renderer());
  }
  SDL_Renderer* renderer = target_->renderer();
  const glm::ivec2 size = target_->size();
  SDL_RenderSetViewport(renderer, nullptr);
  const std::vector<Camera*> cameras = Camera::allCameras();
  if (cameras.empty() || !SceneDrawer::ClearsScreen(*cameras.front(), size)) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }

  Prepare(cameras, renderer, size);
  Engine::Current().renderRegistry().BeginFrame();
  for (Camera* camera : cameras) {
    drawer_->Draw(*camera, renderer, size, frame_);
    SDL_RenderSetViewport(renderer, nullptr);
    Engine::Current().objects().RunPostRender(camera->gameObject(), *camera);
  }
  drawn_ = true;
}

void RenderSystem::PrepareAhead(GameObject& root) {
  toPrepare_.emplace_back(&root);
}

void RenderSystem::Prepare(const std::vector<Camera*>& cameras, SDL_Renderer* renderer,
                           glm::ivec2 size) {
  std::vector<Renderer*> parts;
  for (const Ref<GameObject>& root : std::exchange(toPrepare_, {})) {
    if (!root || root->IsDestroyRequested()) continue;
    std::vector<Renderer*> left = root->GetComponentsInChildren<Renderer>(true);
    std::erase_if(left, [](const Renderer* r) { return !r->enabled(); });
    for (const Camera* camera : cameras) {
      parts.clear();
      std::erase_if(left, [&](Renderer* r) {
        if (((camera->cullingMask >> r->gameObject().layer()) & 1u) == 0) return false;
        parts.push_back(r);
        return true;
      });
      if (!parts.empty()) drawer_->Prepare(*camera, parts, renderer, size, frame_);
    }
  }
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
  if (frame_ % kSweepEvery == 0) textures_->Sweep(frame_, kKeepTextFrames);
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
  // Both count rows from the top: the rectangle's top row goes straight into its row of the
  // picture, the rows below it after.
  const SDL_Rect area{x0, size.y - y1, w, h};
  const int top = destY + (y1 - 1 - rect.y);  // the picture's y of the rectangle's top row
  Color32* first = into.mutablePixels().data() +
                   static_cast<ptrdiff_t>(into.height() - 1 - top) * into.width() + destX +
                   (x0 - rect.x);
  if (SDL_RenderReadPixels(target_->renderer(), &area, SDL_PIXELFORMAT_RGBA32, first,
                           into.width() * 4) != 0) {
    Debug::LogError(fmt::format("The screen could not be read: {}", SDL_GetError()));
    return false;
  }
  return true;
}

void RenderSystem::CaptureFrame(std::function<void(const Texture2D&)> done) {
  captures_.push_back(std::move(done));
}

}  // namespace lm
