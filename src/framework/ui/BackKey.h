#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace lm {

class GameObject;

// The Back key of a scene (Escape, which a phone's back key also arrives as), read once a
// frame: it closes the top panel that holds the screen by that panel's way out, and when no
// panel shows it calls "OnBack" by name on `screen`, which goes back one screen. One per scene,
// so that one press never does both.
class BackKey : public Component {
  LM_COMPONENT(BackKey, Component)

 public:
  // None: Back only closes panels.
  Ref<GameObject> screen;

 protected:
  void Update() override;
};

}  // namespace lm
