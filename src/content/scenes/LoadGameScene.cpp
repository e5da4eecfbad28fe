#include "app/Global.h"
#include "content/DemoBoard.h"
#include "content/GameServices.h"
#include "content/scenes/SceneBuilders.h"
#include "engine/GameObject.h"
#include "engine/ObjectStore.h"

namespace lm {

void BuildLoadGameScene() {
  CreateGameObject("Global")->AddComponent<Global>();
  GameServices::Build();
  DemoBoard::Build();
}

}  // namespace lm
