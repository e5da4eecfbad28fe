#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "framework/services/KTRAudioTransmitter.h"
#include "play/Character.h"

namespace lm {

// The character's sounds, heard from outside it: after every step it compares the character's
// state with the step before and plays a jump when the character is kicked upwards, a landing
// as loud as the fall was fast, a scrape that loops while it slides down a wall, a whistle when
// it drops below the level's fall line and a chime when it is back above it (at the start).
class CharacterSounds : public Component {
  LM_COMPONENT(CharacterSounds, Component)

 public:
  Ref<Character> character;
  Ref<KTRAudioTransmitter> audioJump;
  Ref<KTRAudioTransmitter> audioLand;
  Ref<KTRAudioTransmitter> audioSlide;  // its source loops
  Ref<KTRAudioTransmitter> audioFall;
  Ref<KTRAudioTransmitter> audioRespawn;

  // Feet below this height are falling off the level; the level manager sets it for each play.
  float fallLine = -1e9f;
  // A landing this fast (units a second downwards) or faster plays at the full sound-effect
  // volume, a slower one at a share of it, never below `softestLanding`.
  float hardLandingSpeed = 25.0f;
  float softestLanding = 0.2f;
  // Touching ground slower than this (a step off a low ledge, a fresh start) is silent.
  float silentLandingSpeed = 2.0f;
  // An upward change of speed within one step larger than this is a jump: gravity and the held
  // jump's extension change it far less.
  float jumpKick = 5.0f;

  // The share of the sound-effect volume at which a landing at `speed` plays.
  float LandingShare(float speed) const;

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  // Jump, landing and slide, while the character moves.
  void Hear(const Character& c);
  // The fall line is watched even while the character is held still (a fall's own effects
  // may hold it before putting it back).
  void HearFall(const Character& c);
  void SetSliding(bool state);

  bool primed = false;  // the step before has been seen
  bool wasOnGround = false;
  bool sliding = false;
  bool fallen = false;  // below the fall line since the last respawn
  float lastVelocityY = 0.0f;
  // The fastest downward speed since the character last rose or stood.
  float fallSpeed = 0.0f;
};

}  // namespace lm
