#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "levelscene/LevelAsset.h"

namespace lm {

class LevelManager;
class UICtrl;

// The level editor of the level scene: it holds the catalogue of piece templates and makes
// pieces from them, touchable ones for editing and inert ones for playing.
class LevelCreateManager : public Component {
  LM_COMPONENT(LevelCreateManager, Component)

 public:
  Ref<UICtrl> uiCtrl;
  Ref<LevelManager> lvlMngr;
  // The editor's camera: the level screen moves and zooms it.
  Ref<Camera> placementCamera;
  // The catalogue, in palette order.
  std::vector<Ref<LevelAsset>> levelAssetPrefabs;

  // The first template of the catalogue with that identifier, or none.
  LevelAsset* GetLevelAssetPrefab(int32_t id) const;
  // A new piece of `usePrefab` at the world position `pos`, with the template's rotation and
  // scale; with `isCreate` it takes the pointer and knows this editor.
  LevelAsset* CreateLevelAsset(bool isCreate, const LevelAsset& usePrefab, glm::vec3 pos);
};

}  // namespace lm
