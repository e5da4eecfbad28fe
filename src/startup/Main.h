#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace lm {

class GameObject;

// Lives from the scene "main" to the end of the process: shows the maker's splash, then loads
// "loadGame".
class Main : public Component {
  LM_COMPONENT(Main, Component)

 public:
  Ref<GameObject> companySplashPrefab;
  static Ref<Main> instance;

 protected:
  void Start() override;
};

}  // namespace lm
