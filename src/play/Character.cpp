#include "play/Character.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Messages.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace lm {
namespace {

constexpr float kProbeLength = 2.5f;
constexpr float kNothingNear = 10.0f;  // the free distance when no probe counts
constexpr float kWallReach = 0.1f;     // a wall this close holds a slide
constexpr float kNoInput = 0.0001f;

float Sign(float v) {
  return v >= 0.0f ? 1.0f : -1.0f;
}

// Keeps `value` within [lo, hi]; a span turned the wrong way round gives its middle.
float Within(float value, float lo, float hi) {
  return lo > hi ? (lo + hi) * 0.5f : std::clamp(value, lo, hi);
}

}  // namespace

std::optional<float> Character::Probe(const glm::vec3& origin, const glm::vec3& direction,
                                      float skin) {
  RaycastHit hit;
  if (!Physics::Raycast(origin, direction, kProbeLength, Physics::kAllLayers, hit))
    return std::nullopt;
  // Only ground counts; anything else in front hides the ground behind it.
  if (!hit.collider->CompareTag("Ground")) return std::nullopt;
  return std::max(hit.distance - skin, 0.0f);
}

void Character::Narrow(float& free, std::optional<float> gap) {
  if (gap) free = std::min(free, *gap);
}

Character::Space Character::MeasureSpace(const glm::vec3& p) const {
  const float h = charContactWidth * 0.5f - 0.05f;
  const float s = charContactHeight * 0.5f - 0.05f;
  Space space{kNothingNear, kNothingNear, {}, {}};
  for (const float x : {p.x - h, p.x, p.x + h}) {
    Narrow(space.below, Probe({x, p.y + 0.5f, p.z}, {0, -1, 0}, 0.5f));
    Narrow(space.above, Probe({x, p.y + charContactHeight - 0.5f, p.z}, {0, 1, 0}, 0.5f));
  }
  const float skin = charContactWidth * 0.5f;
  for (int j = 0; j < 3; ++j) {
    const glm::vec3 origin(p.x, p.y + 0.05f + static_cast<float>(j) * s, p.z);
    const std::optional<float> left = Probe(origin, {-1, 0, 0}, skin);
    const std::optional<float> right = Probe(origin, {1, 0, 0}, skin);
    Narrow(space.left.free, left);
    Narrow(space.right.free, right);
    // Walls are felt at the feet and the middle, never by the probe near the head alone.
    if (j < 2) {
      space.left.wall = space.left.wall || left.has_value();
      space.right.wall = space.right.wall || right.has_value();
    }
  }
  return space;
}

void Character::PlaceAt(glm::vec3 feet) {
  Transform& t = moveSRT ? *moveSRT : transform();
  t.SetPosition(feet);
  velocityX = 0.0f;
  velocityY = 0.0f;
  jumpVelocity = 0.0f;
  wallJumpDirection = 0.0f;
  sinceGround = kLongAgo;
  sinceWall = kLongAgo;
  sincePress = kLongAgo;
}

void Character::Update() {
  if (!movementActive) return;
  const float dt = Time::deltaTime();
  // A frame without time (time stopped) moves nothing, and would leave no velocity to derive.
  if (!(dt > 0.0f)) return;
  if (!moveSRT) throw InvalidOperationError("Character has no transform to move (moveSRT)");
  const glm::vec3 p = moveSRT->position();
  const Space space = MeasureSpace(p);
  isOnGround = space.below <= 0.01f;

  float dust = 0.0f;
  float dx = HorizontalStep(dt, dust);
  float gravity = accelerationFall;
  float maxFall = maxFallSpeed;
  VerticalState(dt, space, gravity, maxFall, dust);
  // Feet rising from the ground have jumped from it: that spends the grace, not renews it.
  sinceGround = isOnGround && velocityY <= 0.0f ? 0.0f : std::min(sinceGround + dt, kLongAgo);
  sinceWall = isOnWall ? 0.0f : std::min(sinceWall + dt, kLongAgo);

  float dy = dt * (velocityY + gravity * dt);
  dy = std::max(dy, -maxFall * dt);
  // Cut to the free space; the lower limit wins if the two cross.
  dy = std::max(std::min(dy, space.above), -space.below);
  dx = std::max(std::min(dx, space.right.free), -space.left.free);

  const glm::vec3 moved(p.x + dx, p.y + dy, moveSRT->position().z);
  velocityX = (moved.x - p.x) / dt;
  velocityY = (moved.y - p.y) / dt;
  if (accelBrakeParticle) accelBrakeParticle->emissionRateOverTime = dust;
  moveSRT->SetPosition(moved);
  FollowCamera(dt);
}

float Character::HorizontalStep(float dt, float& dust) {
  const float u = XAxisInput;
  const float vx = velocityX;
  const float speed = std::abs(vx);
  if (-kNoInput < u && u < kNoInput) {
    float slower;
    if (isOnGround) {
      slower = std::max(speed - brakeX * dt, 0.0f);
      dust = speed * dt * 50.0f;
      SetAnimBool(runPHash, false);
    } else {
      slower = std::max(speed - brakeXAir * dt, 0.0f);
    }
    return dt * Sign(vx) * slower;
  }
  float dx;
  if (-kNoInput <= vx && vx <= kNoInput) {
    dx = dt * u * std::clamp(accelerationX * dt, -maxRunSpeed, maxRunSpeed);
  } else if (Sign(u) == Sign(vx)) {
    // A speed above the cap (after a wall jump) is held, not cut.
    const float faster = std::max(std::min(speed + accelerationX * dt, maxRunSpeed), speed);
    dx = dt * Sign(vx) * faster;
    if (isOnGround) dust = accelerationX * dt * std::max(maxRunSpeed - speed, 0.0f) * 5.0f;
  } else {
    dx = dt * (vx + reverseAccelX * dt * u);
    if (isOnGround) {
      dust = speed * dt * 50.0f + reverseAccelX * dt * std::max(maxRunSpeed - speed, 0.0f) * 5.0f;
    }
  }
  if (isOnGround) SetAnimBool(runPHash, true);
  Face(u >= 0.0f);
  return dx;
}

void Character::VerticalState(float dt, const Space& space, float& gravity, float& maxFall,
                              float& dust) {
  isOnWall = false;
  if (isOnGround) {
    SetAnimBool(wallSlidePHash, false);
    SetAnimBool(fallingPHash, false);
    return;
  }
  if (velocityY < 0.0f) SetAnimBool(fallingPHash, true);
  const bool nearWall = (space.left.wall && space.left.free < kWallReach) ||
                        (space.right.wall && space.right.free < kWallReach);
  if (nearWall && velocityY < dt) {
    isOnWall = true;
    const bool wallOnRight = space.right.free < kWallReach;
    Face(!wallOnRight);
    wallJumpDirection = wallOnRight ? -1.0f : 1.0f;
    gravity = accelerationFall * wallFallRatio;
    maxFall = wallFallRatio * maxFallSpeed;
    dust = std::abs(velocityY) * dt * 70.0f;
  }
  SetAnimBool(wallSlidePHash, isOnWall);
  SetAnimBool(runPHash, false);
}

void Character::OnJumpInput(bool state) {
  const float dt = Time::deltaTime();
  const bool fresh = state && !jumpInputActive;
  jumpInputActive = state;
  sincePress = fresh ? 0.0f : std::min(sincePress + dt, kLongAgo);
  if (!state) jumpVelocity = 0.0f;
  if (state && jumpVelocity > 0.0f) {
    // The jump is being extended.
    jumpVelocity += jumpAddAccel * dt;
    velocityY += jumpAddAccel * dt;
    if (jumpVelocity >= jumpMaxVelocity) jumpVelocity = 0.0f;
    return;
  }
  // A jump needs a fresh press (or one kept from just before) on the ground or on a wall, or
  // just after leaving one.
  if (sincePress > jumpBufferTime) return;
  const bool ground = isOnGround || sinceGround <= coyoteTime;
  const bool wall = isOnWall || sinceWall <= coyoteTime;
  if (!ground && !wall) return;
  // The contact there is now, else the latest one.
  StartJump(dt, isOnWall || (!isOnGround && wall && (!ground || sinceWall < sinceGround)));
}

void Character::StartJump(float dt, bool fromWall) {
  const float side = fromWall ? wallJumpDirection * wallJumpAccel : 0.0f;
  if (animCtrl) {
    animCtrl->Play(jumpHash);
    animCtrl->SetBool(fallingPHash, false);
    animCtrl->SetBool(wallSlidePHash, false);
  }
  jumpVelocity += initJumpAccel * dt;
  velocityY += initJumpAccel * dt;
  velocityX += side * dt;
  sincePress = kLongAgo;
  sinceGround = kLongAgo;
  sinceWall = kLongAgo;
}

void Character::FollowCamera(float dt) {
  if (!followCam) return;
  Transform& cam = followCam->transform();
  const glm::vec3 c = cam.position();
  const glm::vec3 p = moveSRT->position();
  const float ex = c.x - p.x;
  const float ey = c.y - p.y;
  if (std::abs(ex) > 2.0f) catchUpXEngaged = true;
  if (catchUpXEngaged) {
    tFollowCamX = std::min(tFollowCamX + dt, 4.0f);
    if (std::abs(velocityX) < 0.001f) tFollowCamX = std::max(tFollowCamX - dt, 0.0f);
    if (std::abs(ex) < 0.01f || tFollowCamX < 0.01f) {
      catchUpXEngaged = false;
      tFollowCamX = 0.0f;
    }
  }
  if (std::abs(ey) > 1.0f) catchUpYEngaged = true;
  if (catchUpYEngaged) {
    tFollowCamY = std::min(tFollowCamY + dt, 3.0f);
    if (std::abs(velocityY) < 0.001f) tFollowCamY = std::max(tFollowCamY - dt, 0.0f);
    if (std::abs(ey) < 0.01f || tFollowCamY < 0.01f) {
      catchUpYEngaged = false;
      tFollowCamY = 0.0f;
    }
  }
  const glm::vec2 at = BoundCamera({c.x - ex * tFollowCamX / 4.0f, c.y - ey * tFollowCamY / 3.0f});
  cam.SetPosition({at, c.z});
}

glm::vec2 Character::BoundCamera(glm::vec2 at) const {
  // Half the view: o high and w wide.
  const float o = followCam->orthographicSize;
  const float w = o * followCam->aspect();
  if (camMinMax) {
    const auto& [lo, hi] = *camMinMax;
    at.x = Within(at.x, lo.x + w, hi.x - w);
    at.y = Within(at.y, lo.y + o, hi.y - o);
  }
  const glm::vec3 p = moveSRT->position();
  const float side = w - charContactWidth * 0.5f - camKeepSide;
  at.x = Within(at.x, p.x - side, p.x + side);
  // The lowest centre puts the head at the band's top, the highest the feet at its bottom.
  at.y = Within(at.y, p.y + charContactHeight + o - 2.0f * o * camKeepHigh,
                p.y + o - 2.0f * o * camKeepLow);
  return at;
}

void Character::KeepInView() {
  if (!followCam || !moveSRT) return;
  Transform& cam = followCam->transform();
  const glm::vec3 c = cam.position();
  cam.SetPosition({BoundCamera(glm::vec2(c)), c.z});
}

void Character::SetCamMinMax(std::array<glm::vec2, 2> useValues) {
  camMinMax = useValues;
}

void Character::OnTriggerLevelEnd() {
  SetMovementActiveState(false);
  // It stands still in its idle pose behind the win panel, not running or falling in place.
  velocityX = 0.0f;
  velocityY = 0.0f;
  jumpVelocity = 0.0f;
  if (accelBrakeParticle) accelBrakeParticle->emissionRateOverTime = 0.0f;
  SetAnimBool(runPHash, false);
  SetAnimBool(fallingPHash, false);
  SetAnimBool(wallSlidePHash, false);
  if (animCtrl) animCtrl->Play(idleHash);
  if (lvlMngr) SendMessage(lvlMngr->gameObject(), "OnLevelWin", {}, Receiver::Required);
}

void Character::Face(bool right) {
  if (!scaleObj) return;
  glm::vec3 scale = scaleObj->localScale();
  scale.x = right ? std::abs(scale.x) : -std::abs(scale.x);
  scaleObj->SetLocalScale(scale);
}

void Character::SetAnimBool(int id, bool value) {
  if (animCtrl) animCtrl->SetBool(id, value);
}

}  // namespace lm
