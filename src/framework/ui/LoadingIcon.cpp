#include "framework/ui/LoadingIcon.h"

#include "engine/core/Time.h"
#include "engine/object/Transform.h"

namespace lm {
namespace {

constexpr float kStepDegrees = 45.0f;

}  // namespace

void LoadingIcon::Awake() {
  if (playOnAwake) Play();
}

void LoadingIcon::Play() {
  isPlaying = true;
  currentTime = 0.0f;
}

void LoadingIcon::Update() {
  if (!isPlaying) return;
  currentTime += Time::deltaTime();
  // One step a frame at most, however long the frame was.
  if (currentTime >= incrementTime) {
    currentTime -= incrementTime;
    transform().Rotate({0.0f, 0.0f, direction * kStepDegrees});
  }
}

}  // namespace lm
