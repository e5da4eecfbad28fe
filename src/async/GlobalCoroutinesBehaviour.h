#pragma once

#include "engine/object/Component.h"

namespace lm {

// The host of routines that belong to no component of their own; it lives on the hidden,
// load-surviving object "[Global Coroutines]".
class GlobalCoroutinesBehaviour : public Component {
  LM_COMPONENT(GlobalCoroutinesBehaviour, Component)
};

}  // namespace lm
