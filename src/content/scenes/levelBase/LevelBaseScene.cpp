#include "content/GameServices.h"
#include "content/scenes/SceneBuilders.h"
#include "content/scenes/levelBase/LevelScreenLayout.h"
#include "engine/core/Application.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "framework/services/GameHost.h"
#include "framework/services/Global.h"

namespace lm {

void BuildLevelBaseScene() {
  // Opened straight from the command line, the scene brings the services the menus would
  // have left running.
  if (!Global::gameCtrl) {
    CreateGameObject("Global")->AddComponent<Global>();
    GameServices::Build();
    // The controls are laid out before the start-up controller wakes, and their size depends on
    // the kind of device.
    Global::isMobilePlatform = Application::isMobilePlatform();
    // The screen's sounds take their volume from the settings as they wake.
    Global::GetObjects();
  }
  LevelScreenLayout::Build();
}

}  // namespace lm
