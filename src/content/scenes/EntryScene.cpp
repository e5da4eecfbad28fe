#include "app/MainEntry.h"
#include "content/scenes/SceneBuilders.h"
#include "engine/GameObject.h"
#include "engine/ObjectStore.h"

namespace lm {

void BuildEntryScene() {
  CreateGameObject("MainEntry")->AddComponent<MainEntry>();
}

}  // namespace lm
