#include "engine/core/Time.h"

#include <algorithm>

#include "engine/Engine.h"

namespace lm {

namespace {
TimeState& Clock() {
  return Engine::Current().time();
}
}  // namespace

float Time::deltaTime() {
  const TimeState& t = Clock();
  return static_cast<float>(t.inFixedStep ? TimeState::kFixedStep : t.deltaTime);
}
float Time::unscaledDeltaTime() {
  return static_cast<float>(Clock().unscaledDeltaTime);
}
float Time::fixedDeltaTime() {
  return static_cast<float>(TimeState::kFixedStep);
}
float Time::time() {
  return static_cast<float>(Clock().time);
}
double Time::timeAsDouble() {
  return Clock().time;
}
float Time::unscaledTime() {
  return static_cast<float>(Clock().unscaledTime);
}
float Time::realtimeSinceStartup() {
  return static_cast<float>(Clock().realtime);
}
float Time::timeScale() {
  return Clock().timeScale;
}
void Time::SetTimeScale(float scale) {
  Clock().timeScale = std::max(scale, 0.0f);
}
float Time::maximumDeltaTime() {
  return static_cast<float>(TimeState::kMaxFrameTime);
}
int Time::frameCount() {
  return Clock().frameCount;
}

}  // namespace lm
