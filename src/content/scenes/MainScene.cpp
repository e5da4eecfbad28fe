#include "app/Main.h"
#include "content/scenes/SceneBuilders.h"
#include "engine/GameObject.h"
#include "engine/ObjectStore.h"

namespace lm {

void BuildMainScene() {
  GameObject* splash = CreateTemplate("CompanySplash");
  Main* main = CreateGameObject("Main")->AddComponent<Main>();
  main->companySplashPrefab = splash;
}

}  // namespace lm
