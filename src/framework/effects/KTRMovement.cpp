#include "framework/effects/KTRMovement.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Messages.h"

namespace lm {

void KTRMovement::Start() {
  setStartPos();
  if (target) targetPos = PositionOf(*target);
  setTargetScale(targetScale);
  if (playOnAwake) Play();
}

void KTRMovement::Play() {
  isPlaying = true;
  positionPlaying = true;
  scalePlaying = useScale;
}

void KTRMovement::Play(float delay) {
  if (delay > 0.0f) {
    Invoke("playNow", delay);
  } else {
    Play();
  }
}

void KTRMovement::Stop() {
  isPlaying = false;
  scalePlaying = false;
  positionPlaying = false;
}

glm::vec3 KTRMovement::PositionOf(const Transform& t) const {
  return useLocalPosition ? t.localPosition() : t.position();
}

void KTRMovement::SetPosition(const glm::vec3& p) {
  if (useLocalPosition) {
    transform().SetLocalPosition(p);
  } else {
    transform().SetPosition(p);
  }
}

void KTRMovement::setStartPos() {
  startPos = overrideStartPos ? useStartPos : PositionOf(transform());
}

void KTRMovement::setAtStartPos() {
  SetPosition(startPos);
}

void KTRMovement::setTarget(Transform* newTarget) {
  target = newTarget;
  if (newTarget != nullptr) targetPos = PositionOf(*newTarget);
}

std::array<KTRMovement::Axis, 3> KTRMovement::Axes() {
  return {{{maxScaleX, minScaleX, scaleDirectionX},
           {maxScaleY, minScaleY, scaleDirectionY},
           {maxScaleZ, minScaleZ, scaleDirectionZ}}};
}

void KTRMovement::setTargetScale(const glm::vec3& newScale) {
  targetScale = newScale;
  const glm::vec3 scale = transform().localScale();
  std::array<Axis, 3> axes = Axes();
  for (int i = 0; i < 3; ++i) {
    const bool shrinking = targetScale[i] < scale[i];
    axes[i].max = shrinking ? scale[i] : targetScale[i];
    axes[i].min = shrinking ? targetScale[i] : scale[i];
    axes[i].direction = shrinking ? -1 : 1;
  }
}

void KTRMovement::setEulerAngles(const glm::vec3& newAngles) {
  transform().SetEulerAngles(newAngles);
}

void KTRMovement::FixedUpdate() {
  if (isPaused) return;
  if (positionPlaying) StepPosition();
  if (scalePlaying) StepScale();
  if (isPlaying) transform().Rotate(rotation * rotationSpeed + rotation);
}

void KTRMovement::StepPosition() {
  const glm::vec3 from = PositionOf(transform());
  const glm::vec3 offset = targetPos - from;
  const float distance = glm::length(offset);
  const float step = std::max(moveSpeed, 0.0f);
  const glm::vec3 to = distance <= step ? targetPos : from + offset / distance * step;
  SetPosition(to);
  if (glm::distance(to, targetPos) <= atPositionThreshold) {
    Arrive();
  } else if (step == 0.0f) {
    positionPlaying = false;
    Debug::LogWarning("KTRMovement on " + gameObject().name() +
                      ": a move speed of 0 or less never arrives; the move ends");
  }
}

void KTRMovement::Arrive() {
  Notify("OnPositionTarget");
  positionPlaying = false;
  if (wrapMode != KTRAnimWrapMode::pingPong) return;
  targetPos = startPos;
  setStartPos();
  // A leg that is already there would arrive again at every step: the shuttle ends here.
  if (glm::distance(PositionOf(transform()), targetPos) <= atPositionThreshold) return;
  Play();
}

void KTRMovement::StepScale() {
  const glm::vec3 before = transform().localScale();
  glm::vec3 scale = before;
  const std::array<Axis, 3> axes = Axes();
  for (int i = 0; i < 3; ++i) {
    const float grown = scale[i] + scaleSpeed[i] * static_cast<float>(axes[i].direction);
    scale[i] = std::max(axes[i].min, std::min(grown, axes[i].max));
  }
  transform().SetLocalScale(scale);
  if (glm::all(glm::lessThanEqual(glm::abs(scale - targetScale), scaleThreshold))) {
    Notify("OnScaleTarget");
    scalePlaying = false;
  } else if (scale == before) {
    // Nothing moved and nothing will: an axis without speed, or a target outside the bounds.
    scalePlaying = false;
    Debug::LogWarning("KTRMovement on " + gameObject().name() +
                      ": the scale cannot reach its target; the scale change ends");
  }
}

void KTRMovement::Notify(const char* message) {
  if (onTargetCallObj) SendMessage(*onTargetCallObj, message, {}, Receiver::NotRequired);
}

}  // namespace lm
