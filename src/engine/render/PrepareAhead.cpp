#include "engine/render/PrepareAhead.h"

#include "engine/sdl/RenderSystem.h"

namespace lm {

void PrepareAhead::Drawing(GameObject& root) {
  if (RenderSystem* renderer = RenderSystem::Current()) renderer->PrepareAhead(root);
}

}  // namespace lm
