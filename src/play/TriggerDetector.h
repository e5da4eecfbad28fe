#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "play/Character.h"

namespace lm {

class Collider;

// The character's sensor: tells the character when its trigger volume meets the end piece.
class TriggerDetector : public Component {
  LM_COMPONENT(TriggerDetector, Component)

 public:
  Ref<Character> charParent;

 protected:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace lm
