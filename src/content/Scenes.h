#pragma once

namespace lm {

// The scene that a fresh start opens.
inline constexpr const char* kEntryScene = "entry";

// Registers every scene builder with the engine's scene manager. Idempotent.
void RegisterScenes();

}  // namespace lm
