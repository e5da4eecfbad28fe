#include "content/Scenes.h"

#include "content/scenes/SceneBuilders.h"
#include "content/templates/EffectTemplates.h"
#include "engine/object/SceneManager.h"

namespace lm {
namespace {

// The screens a player moves between open with a fade in from the art's ink.
template <void (*Build)()>
void FadedIn() {
  Build();
  EffectTemplates::FadeInScene();
}

}  // namespace

void RegisterScenes() {
  SceneManager::Register(kEntryScene, BuildEntryScene);
  SceneManager::Register("main", BuildMainScene);
  SceneManager::Register("loadGame", BuildLoadGameScene);
  SceneManager::Register("mainMenu", FadedIn<BuildMainMenuScene>);
  SceneManager::Register("widgetGallery", BuildWidgetGalleryScene);
  SceneManager::Register("levelBase", FadedIn<BuildLevelBaseScene>);
  SceneManager::Register("tutorialHub", FadedIn<BuildTutorialHubScene>);
}

}  // namespace lm
