#include "content/GameServices.h"
#include "content/scenes/SceneBuilders.h"
#include "content/scenes/loadGame/DemoBoard.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "framework/services/Global.h"

namespace lm {

void BuildLoadGameScene() {
  CreateGameObject("Global")->AddComponent<Global>();
  GameServices::Build();
  DemoBoard::Build();
}

}  // namespace lm
