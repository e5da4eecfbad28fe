#include "content/GameServices.h"
#include "content/scenes/SceneBuilders.h"
#include "content/scenes/widgetGallery/WidgetGalleryLayout.h"
#include "content/templates/AlertTemplates.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "framework/services/Global.h"
#include "framework/ui/AlertManager.h"
#include "levels/LevelInventoryManager.h"
#include "menus/WidgetGallery.h"
#include "online/PlayerSignIn.h"
#include "online/TestAzureFunctionEditor.h"

namespace lm {

void BuildWidgetGalleryScene() {
  // The registry first: the services read it when they wake.
  CreateGameObject("Global")->AddComponent<Global>();
  GameServices::Build();
  // The level store, so that the level-name dialog knows the player's levels.
  CreateGameObject("LevelInventory")->AddComponent<LevelInventoryManager>();
  // The widgets come once the texts are loaded.
  GameObject* gallery = CreateGameObject("WidgetGallery");
  gallery->AddComponent<WidgetGallery>()->buildLayout = WidgetGalleryLayout::Build;
  // The level browser's sign-in, with its alerts and the developer's transfer lookup.
  auto* alerts = gallery->AddComponent<AlertManager>();
  alerts->panelTemplate = AlertTemplates::Panel();
  gallery->AddComponent<PlayerSignIn>()->alertManager = alerts;
  gallery->AddComponent<TestAzureFunctionEditor>();
}

}  // namespace lm
