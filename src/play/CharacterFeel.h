#pragma once

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "play/Character.h"

namespace lm {

// How the character's body answers what happens to it: a landing squashes the picture for a
// moment, more after a faster fall, and a fall off the level vanishes in a puff of smoke and
// fades back in where play goes on.
class CharacterFeel : public Component {
  LM_COMPONENT(CharacterFeel, Component)

 public:
  Ref<Character> character;
  Ref<Transform> visual;        // squashed; the sign of its x scale is the character's facing
  Ref<SpriteRenderer> picture;  // faded out and in around a respawn
  Ref<ParticleSystem> poof;     // bursts where the character vanishes, from its body's middle

  // Seconds of the squash, its depth (a share of the height) after a fall at `squashFullSpeed`
  // or faster, and the fall speed under which a landing does not squash at all.
  float squashTime = 0.18f;
  float squashDepth = 0.3f;
  float squashFullSpeed = 25.0f;
  float squashMinSpeed = 4.0f;
  // Seconds from the puff to the respawn, and of the fade in after it.
  float vanishTime = 0.45f;
  float fadeInTime = 0.3f;
  int poofCount = 18;
  // The puff keeps this share of the view's height (or the character's camera band, if higher)
  // from the view's bottom edge, and of its width from its sides.
  float poofKeepIn = 0.3f;

  // The character vanishes where it is, its movement off, and comes back standing at `feet`
  // after `vanishTime`; whoever started it turns the movement on again (not behind a pause
  // dialog). A respawn under way is not started again.
  void Respawn(glm::vec3 feet);
  bool GetIsRespawning() const { return vanishLeft > 0.0f; }
  // How far the picture is squashed now, from 0 (not at all).
  float GetSquash() const { return squash; }

 protected:
  void Update() override;

 private:
  void Squash(float dt);
  void Vanish(float dt);
  void SetAlpha(float alpha);
  // Where a puff from the body at `body` is seen.
  glm::vec3 PoofPlace(glm::vec3 body) const;

  bool wasOnGround = true;
  float fastestFall = 0.0f;  // while in the air
  float squashStart = 0.0f;
  float squashAge = 0.0f;
  float squash = 0.0f;
  float vanishLeft = 0.0f;
  float fadeAge = 0.0f;
  glm::vec3 respawnAt{0.0f};
};

}  // namespace lm
