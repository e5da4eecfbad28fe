#include "engine/render/ScreenCapture.h"

#include "engine/core/Debug.h"
#include "engine/sdl/RenderSystem.h"

namespace lm {

bool ScreenCapture::ReadPixels(const glm::ivec4& rect, Texture2D& into, int destX, int destY) {
  RenderSystem* renderer = RenderSystem::Current();
  if (renderer == nullptr) {
    Debug::LogError("The screen cannot be read: nothing is drawn in this run");
    return false;
  }
  return renderer->ReadPixels(rect, into, destX, destY);
}

}  // namespace lm
