#include "framework/ui/ScrollZone.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Messages.h"

namespace lm {
namespace {

constexpr float kMomentumPerMove = 250.0f;
constexpr float kMinRetractDistance = 0.15f;
constexpr float kRestingMomentum = 0.001f;
constexpr float kArrivedDistance = 0.01f;
// The share of an outward glide's speed lost per second past an end.
constexpr float kEdgeBrake = 15.0f;

}  // namespace

void ScrollZone::Start() {
  UpdateContentSize(contentSize);
}

void ScrollZone::UpdateContentSize(glm::vec2 size) {
  contentSize = size;
  scrollableDistance = glm::max(contentSize - zoneVisibleSize, glm::vec2(0.0f));
}

bool ScrollZone::CheckStartScroll(glm::vec2 moveDistance) const {
  if (isLocked) return false;
  if (useScrollX && useScrollY) return glm::length(moveDistance) >= scrollThresh;
  if (useScrollY) return std::abs(moveDistance.y) >= scrollThresh;
  if (useScrollX) return std::abs(moveDistance.x) >= scrollThresh;
  return false;
}

void ScrollZone::AddMomentum(glm::vec2 amount) {
  if (inputEnabled) momentumPerSecond += amount * kMomentumPerMove;
}

void ScrollZone::SetAtZeroPos() {
  SetAtPos(glm::vec2(0.0f));
}

void ScrollZone::SetAtPos(glm::vec2 offset) {
  if (!scrollTrans) return;
  scrollTrans->SetLocalPosition({offset, scrollTrans->localPosition().z});
}

void ScrollZone::ScrollToPosition(glm::vec2 offset, float moveTime) {
  if (!scrollTrans) return;
  isScrolling = true;
  forceScroll = true;
  forceStartPos = scrollTrans->localPosition();
  forceTargetPos = {offset, forceStartPos.z};
  forceTime = moveTime;
  forceTimeCounter = 0.0f;
}

void ScrollZone::StopScrolling() {
  isScrolling = false;
  forceScroll = false;
}

void ScrollZone::Update() {
  // A locked zone keeps what the controller gathers until it is unlocked.
  if (isLocked || !scrollTrans) return;
  if (inputEnabled && moveTouchCount > 0) {
    Drag();
  } else if (forceScroll) {
    StepScrollTo();
  } else {
    GlideAndRetract();
  }
  moveTouchCount = 0;
  moveTotal = glm::vec2(0.0f);
}

void ScrollZone::Drag() {
  forceScroll = false;
  // Several fingers on one zone move it by their average movement.
  const float count = static_cast<float>(moveTouchCount);
  const glm::vec2 move(useScrollX ? directionMultipliers.x * moveTotal.x / count : 0.0f,
                       useScrollY ? directionMultipliers.y * moveTotal.y / count : 0.0f);
  const glm::vec2 before(scrollTrans->localPosition());
  MoveContentBy(move);
  // While the game stands still (time scale 0) a drag still moves the content, but it leaves
  // no speed: dividing by a frame time of 0 would send the content off to infinity.
  const float dt = Time::deltaTime();
  momentumPerSecond =
      dt > 0.0f ? (glm::vec2(scrollTrans->localPosition()) - before) / dt : glm::vec2(0.0f);
  if (!isScrolling) {
    isScrolling = true;
    Notify("OnScrollZoneStartScroll");
  }
}

void ScrollZone::StepScrollTo() {
  forceTimeCounter += Time::deltaTime();
  // A duration of 0 puts the content on the target at once.
  const float t = forceTime > 0.0f ? std::clamp(forceTimeCounter / forceTime, 0.0f, 1.0f) : 1.0f;
  const float eased = std::clamp(
      (std::sin(t * glm::pi<float>() - glm::half_pi<float>()) + 1.0f) / 2.0f, 0.0f, 1.0f);
  const glm::vec3 p = forceStartPos + (forceTargetPos - forceStartPos) * eased;
  scrollTrans->SetLocalPosition(p);
  if (glm::distance(p, forceTargetPos) <= kArrivedDistance) {
    forceScroll = false;
    isScrolling = false;
    Notify("OnScrollZoneStopScroll");
  }
}

void ScrollZone::GlideAndRetract() {
  LimitGlide(glm::vec2(scrollTrans->localPosition()));
  const glm::vec2 spring = SpringStep(Overshoot(glm::vec2(scrollTrans->localPosition())));
  glm::vec2 move = spring;
  if (glm::length(momentumPerSecond) > kRestingMomentum) {
    // A glide past the ends is braked the harder the further out it is.
    const float brake = std::clamp(
        momentumReduceFactor * Time::deltaTime() + glm::length(spring) / retractDistanceMaxSpeed,
        0.0f, 1.0f);
    momentumPerSecond *= 1.0f - brake;
    move += momentumPerSecond * Time::deltaTime();
  }
  MoveContentBy(move);
  if (isScrolling) {
    isScrolling = false;
    Notify("OnScrollZoneStopScroll");
  }
}

void ScrollZone::LimitGlide(glm::vec2 p) {
  // Without braking a glide never ends; nothing to foresee.
  if (momentumReduceFactor <= 0.0f) return;
  // The range of each axis, widened by the allowed overshoot.
  const glm::vec2 low(-scrollableDistance.x, 0.0f);
  const glm::vec2 high(0.0f, scrollableDistance.y);
  const glm::vec2 slack = zoneVisibleSize * kGlideOvershoot;
  for (int axis = 0; axis < 2; ++axis) {
    if (axis == 0 ? !useScrollX : !useScrollY) continue;
    // Braked by its share a second, a glide comes to rest its speed over that share away
    // (less once it is past an end, where it is braked harder).
    // The glide is only ever slowed, to nothing when it is past the limit already.
    float& v = momentumPerSecond[axis];
    const float rest = p[axis] + v / momentumReduceFactor;
    if (v > 0.0f && rest > high[axis] + slack[axis]) {
      v = std::max(0.0f, (high[axis] + slack[axis] - p[axis]) * momentumReduceFactor);
    } else if (v < 0.0f && rest < low[axis] - slack[axis]) {
      v = std::min(0.0f, (low[axis] - slack[axis] - p[axis]) * momentumReduceFactor);
    }
    // Past an end, a glide outwards dies within a few frames, and the spring takes over.
    if ((v > 0.0f && p[axis] > high[axis]) || (v < 0.0f && p[axis] < low[axis]))
      v *= std::max(0.0f, 1.0f - kEdgeBrake * Time::deltaTime());
  }
}

glm::vec2 ScrollZone::Overshoot(glm::vec2 p) const {
  glm::vec2 r(0.0f);
  if (useScrollX) r.x = p.x > 0.0f ? -p.x : -std::min(scrollableDistance.x + p.x, 0.0f);
  if (useScrollY) r.y = p.y < 0.0f ? -p.y : std::min(scrollableDistance.y - p.y, 0.0f);
  return r;
}

glm::vec2 ScrollZone::SpringStep(glm::vec2 overshoot) const {
  const float distance = glm::length(overshoot);
  if (distance == 0.0f) return glm::vec2(0.0f);
  const float allowed = std::min(std::max(distance, kMinRetractDistance), retractDistanceMaxSpeed) /
                        retractDistanceMaxSpeed * retractSpeed * Time::deltaTime();
  return distance <= allowed ? overshoot : overshoot / distance * allowed;
}

void ScrollZone::MoveContentBy(glm::vec2 move) {
  const glm::vec3 p = scrollTrans->localPosition();
  scrollTrans->SetLocalPosition({p.x + move.x, p.y + move.y, p.z});
}

void ScrollZone::Notify(std::string_view message) {
  if (onScrollChangeUpdateObj) {
    SendMessage(*onScrollChangeUpdateObj, message, static_cast<Object*>(this),
                Receiver::NotRequired);
  }
}

}  // namespace lm
