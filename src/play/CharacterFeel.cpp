#include "play/CharacterFeel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace lm {

void CharacterFeel::Respawn(glm::vec3 feet) {
  if (!character || GetIsRespawning()) return;
  respawnAt = feet;
  vanishLeft = std::max(vanishTime, 1e-3f);
  character->SetMovementActiveState(false);
  if (poof) {
    const glm::vec3 at = character->transform().position();
    const glm::vec3 body(at.x, at.y + character->charContactHeight * 0.5f,
                         poof->transform().position().z);
    poof->transform().SetPosition(PoofPlace(body));
    poof->Burst(poofCount);
  }
  SetAlpha(0.0f);
}

glm::vec3 CharacterFeel::PoofPlace(glm::vec3 body) const {
  const Camera* cam = character->followCam.Get();
  if (cam == nullptr) return body;
  // A fall leaves through the view's bottom, where the play buttons lie: the puff is held in
  // the view's middle, over them.
  const glm::vec3 c = cam->transform().position();
  const float o = cam->orthographicSize;
  const float w = o * cam->aspect();
  const float low = c.y - o + 2.0f * o * std::max(character->camKeepLow, poofKeepIn);
  return {std::clamp(body.x, c.x - w * (1.0f - 2.0f * poofKeepIn),
                     c.x + w * (1.0f - 2.0f * poofKeepIn)),
          std::clamp(body.y, low, std::max(low, c.y + o * (1.0f - 2.0f * poofKeepIn))), body.z};
}

void CharacterFeel::Update() {
  if (!character) return;
  const float dt = Time::deltaTime();
  if (!(dt > 0.0f)) return;
  Vanish(dt);
  Squash(dt);
}

void CharacterFeel::Vanish(float dt) {
  if (vanishLeft > 0.0f) {
    vanishLeft -= dt;
    if (vanishLeft > 0.0f) return;
    vanishLeft = 0.0f;
    character->PlaceAt(respawnAt);
    fadeAge = 0.0f;
    wasOnGround = true;
    fastestFall = 0.0f;
  }
  if (fadeAge < fadeInTime) {
    fadeAge = std::min(fadeAge + dt, fadeInTime);
    SetAlpha(fadeAge / fadeInTime);
  }
}

void CharacterFeel::Squash(float dt) {
  const bool onGround = character->GetIsOnGround();
  if (!onGround) fastestFall = std::max(fastestFall, -character->GetVelocityY());
  if (onGround && !wasOnGround && fastestFall >= squashMinSpeed) {
    squashStart = squashDepth * std::min(fastestFall / squashFullSpeed, 1.0f);
    squashAge = 0.0f;
  }
  if (onGround) fastestFall = 0.0f;
  wasOnGround = onGround;
  if (squashStart <= 0.0f || !visual) return;
  squashAge += dt;
  // Flattened at once, then springing back as the time runs out.
  const float left = std::max(1.0f - squashAge / squashTime, 0.0f);
  squash = squashStart * left * left;
  if (left <= 0.0f) squashStart = 0.0f;
  const glm::vec3 scale = visual->localScale();
  const float facing = scale.x < 0.0f ? -1.0f : 1.0f;
  visual->SetLocalScale({facing * (1.0f + 0.6f * squash), 1.0f - squash, scale.z});
}

void CharacterFeel::SetAlpha(float alpha) {
  if (!picture) return;
  picture->color.a = alpha;
}

}  // namespace lm
