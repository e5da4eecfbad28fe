#include "content/scenes/SceneBuilders.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "startup/MainEntry.h"

namespace lm {

void BuildEntryScene() {
  CreateGameObject("MainEntry")->AddComponent<MainEntry>();
}

}  // namespace lm
