#pragma once

#include "framework/services/SceneNames.h"

namespace lm {

// Registers every scene builder with the engine's scene manager. Idempotent.
void RegisterScenes();

}  // namespace lm
