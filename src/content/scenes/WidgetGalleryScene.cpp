#include "app/Global.h"
#include "content/GameServices.h"
#include "content/WidgetGallery.h"
#include "content/scenes/SceneBuilders.h"
#include "engine/GameObject.h"
#include "engine/ObjectStore.h"
#include "levels/LevelInventoryManager.h"

namespace lm {

void BuildWidgetGalleryScene() {
  // The registry first: the services read it when they wake.
  CreateGameObject("Global")->AddComponent<Global>();
  GameServices::Build();
  // The level store, so that the level-name dialog knows the player's levels.
  CreateGameObject("LevelInventory")->AddComponent<LevelInventoryManager>();
  // The widgets come once the texts are loaded.
  CreateGameObject("WidgetGallery")->AddComponent<WidgetGallery>();
}

}  // namespace lm
