#include "play/CharacterSounds.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"

namespace lm {

float CharacterSounds::LandingShare(float speed) const {
  if (!(hardLandingSpeed > 0.0f)) return 1.0f;
  return std::clamp(speed / hardLandingSpeed, softestLanding, 1.0f);
}

void CharacterSounds::LateUpdate() {
  if (!character) return;
  HearFall(*character);
  if (!character->GetMovementActive()) {
    // Stopped (paused, won): nothing moves, so nothing scrapes; the next step starts afresh.
    SetSliding(false);
    primed = false;
    return;
  }
  Hear(*character);
}

void CharacterSounds::OnDisable() {
  SetSliding(false);
}

void CharacterSounds::Hear(const Character& c) {
  const float vy = c.GetVelocityY();
  const bool onGround = c.GetIsOnGround();
  if (!primed) {
    primed = true;
    wasOnGround = onGround;
    lastVelocityY = vy;
    fallSpeed = 0.0f;
    return;
  }
  if (vy > 0.0f && vy - lastVelocityY > jumpKick && audioJump) audioJump->Play();
  if (onGround && !wasOnGround && fallSpeed >= silentLandingSpeed && audioLand) {
    audioLand->OnVolumeUpdate();
    if (audioLand->audioTrack) audioLand->audioTrack->volume *= LandingShare(fallSpeed);
    audioLand->Play();
  }
  fallSpeed = onGround || vy >= 0.0f ? 0.0f : std::max(fallSpeed, -vy);

  SetSliding(c.GetIsOnWall() && !onGround && vy < 0.0f);
  wasOnGround = onGround;
  lastVelocityY = vy;
}

void CharacterSounds::HearFall(const Character& c) {
  const float feet = c.transform().position().y;
  if (!fallen && feet < fallLine) {
    fallen = true;
    if (audioFall) audioFall->Play();
  } else if (fallen && feet >= fallLine) {
    // Put back at the start: the fall's speed is no landing.
    fallen = false;
    fallSpeed = 0.0f;
    if (audioRespawn) audioRespawn->Play();
  }
}

void CharacterSounds::SetSliding(bool state) {
  if (state == sliding || !audioSlide) return;
  sliding = state;
  if (state) {
    audioSlide->Play();
  } else {
    audioSlide->Stop();
  }
}

}  // namespace lm
