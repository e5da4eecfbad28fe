#include "startup/FramesPerSecond.h"

#include <fmt/format.h>

#include "engine/core/Time.h"

namespace lm {

void FramesPerSecond::Awake() {
  textObj = GetComponent<TextMesh>();
  if (textObj) textObj->material().SetColor({1.0f, 0.4f, 0.0f, 1.0f});
}

void FramesPerSecond::Update() {
  if (tick != 4) {
    ++tick;
    return;
  }
  tick = 0;
  // The real frame time: the scaled one is 0 while the game is paused.
  const float frameTime = Time::unscaledDeltaTime();
  if (textObj && frameTime > 0.0f) textObj->text = fmt::format("{:.1f}", 1.0f / frameTime);
}

}  // namespace lm
