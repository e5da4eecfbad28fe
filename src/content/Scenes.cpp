#include "content/Scenes.h"

#include "content/scenes/SceneBuilders.h"
#include "engine/object/SceneManager.h"

namespace lm {

void RegisterScenes() {
  SceneManager::Register(kEntryScene, BuildEntryScene);
  SceneManager::Register("main", BuildMainScene);
  SceneManager::Register("loadGame", BuildLoadGameScene);
  SceneManager::Register("mainMenu", BuildMainMenuScene);
  SceneManager::Register("widgetGallery", BuildWidgetGalleryScene);
  SceneManager::Register("levelBase", BuildLevelBaseScene);
  SceneManager::Register("tutorialHub", BuildTutorialHubScene);
}

}  // namespace lm
