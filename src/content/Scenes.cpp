#include "content/Scenes.h"

#include "content/scenes/SceneBuilders.h"
#include "content/templates/EffectTemplates.h"
#include "engine/object/SceneManager.h"
#include "framework/services/SceneNames.h"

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
  SceneManager::Register(kMainScene, BuildMainScene);
  SceneManager::Register(kLoadGameScene, BuildLoadGameScene);
  SceneManager::Register(kMenuScene, FadedIn<BuildMainMenuScene>);
  SceneManager::Register(kWidgetGalleryScene, BuildWidgetGalleryScene);
  SceneManager::Register(kLevelScene, FadedIn<BuildLevelBaseScene>);
  SceneManager::Register(kTutorialHubScene, FadedIn<BuildTutorialHubScene>);
}

}  // namespace lm
