#include "framework/effects/KTRFadeBase.h"

#include "engine/core/Time.h"

namespace lm {
void KTRFadeBase::Start() {
  FindTarget();
  Stop();
  if (playOnAwake) Play();
}

void KTRFadeBase::Play() {
  directionIndex = 0;
  isPlaying = true;
  fadePaused = false;
  setCurrentColor(startColor);
  SetRendererOn(true);
}

void KTRFadeBase::PlayFromCurrentState() {
  isPlaying = true;
  fadePaused = false;
  SetRendererOn(true);
}

void KTRFadeBase::Stop() {
  isPlaying = false;
  if (hideOnStop) SetRendererOn(false);
}

void KTRFadeBase::reset() {
  directionIndex = 0;
  setCurrentColor(startColor);
  SetRendererOn(true);
}

void KTRFadeBase::setDirectionIndex(int useIndex) {
  const bool valid = useIndex >= 0 && useIndex < static_cast<int>(fadeDirections.size());
  directionIndex = valid ? useIndex : 0;
}

void KTRFadeBase::incrementDirectionIndex(int incrementCount) {
  setDirectionIndex(directionIndex + incrementCount);
}

float KTRFadeBase::StepTime(int /*index*/) const {
  return fadeTimePerDirection;
}

void KTRFadeBase::Update() {
  if (isPaused || !isPlaying || fadePaused) return;
  const int steps = static_cast<int>(fadeDirections.size());
  // A list without steps has nothing to fade: the sequence ends now, so nobody waits on it.
  if (steps == 0) {
    directionIndex = 0;
    Stop();
    OnSequenceDone();
    return;
  }
  if (directionIndex < 0 || directionIndex >= steps) directionIndex = 0;

  const Color color = getCurrentColor();
  const float min = static_cast<float>(alphaMin) / 255.0f;
  const float max = static_cast<float>(alphaMax) / 255.0f;
  // A step ends at the bound its direction's sign points to; a direction of 0 has none to reach.
  const int direction = fadeDirections[static_cast<size_t>(directionIndex)];
  const float time = StepTime(directionIndex);
  float alpha = color.a;
  if (time > 0.0f) {
    alpha += Time::deltaTime() / time * static_cast<float>(direction);
  } else if (direction != 0) {
    alpha = direction > 0 ? max : min;  // a step without time reaches its bound at once
  }
  // Written so that a NaN alpha (from a colour set from outside) lands on the minimum.
  if (!(alpha >= min)) {
    alpha = min;
  } else if (alpha > max) {
    alpha = max;
  }
  setCurrentColor(color.WithAlpha(alpha));
  const bool finished =
      direction == 0 || (direction < 0 && alpha <= min) || (direction > 0 && alpha >= max);
  if (finished) FinishStep();
}

void KTRFadeBase::FinishStep() {
  ++directionIndex;
  if (directionIndex >= static_cast<int>(fadeDirections.size())) {
    directionIndex = 0;
    if (isLoop) {
      Play();
    } else {
      Stop();
      OnSequenceDone();
    }
  }
  if (!autoAdvance) fadePaused = true;
}

}  // namespace lm
