#include "content/GameServices.h"
#include "content/scenes/SceneBuilders.h"
#include "content/scenes/widgetGallery/WidgetGalleryLayout.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "framework/services/Global.h"
#include "levels/LevelInventoryManager.h"
#include "menus/WidgetGallery.h"

namespace lm {

void BuildWidgetGalleryScene() {
  // The registry first: the services read it when they wake.
  CreateGameObject("Global")->AddComponent<Global>();
  GameServices::Build();
  // The level store, so that the level-name dialog knows the player's levels.
  CreateGameObject("LevelInventory")->AddComponent<LevelInventoryManager>();
  // The widgets come once the texts are loaded.
  CreateGameObject("WidgetGallery")->AddComponent<WidgetGallery>()->buildLayout =
      WidgetGalleryLayout::Build;
}

}  // namespace lm
