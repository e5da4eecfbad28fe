#include "content/scenes/SceneBuilders.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "startup/Main.h"

namespace lm {

void BuildMainScene() {
  GameObject* splash = CreateTemplate("CompanySplash");
  Main* main = CreateGameObject("Main")->AddComponent<Main>();
  main->companySplashPrefab = splash;
}

}  // namespace lm
