#pragma once

#include "engine/object/Component.h"

namespace lm {

// The entry scene's only behaviour: moves on to the scene "main".
class MainEntry : public Component {
  LM_COMPONENT(MainEntry, Component)

 protected:
  void Start() override;
};

}  // namespace lm
