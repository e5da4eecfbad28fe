#include "levelscene/LevelCreateManager.h"

#include "engine/object/ObjectStore.h"

namespace lm {

LevelAsset* LevelCreateManager::GetLevelAssetPrefab(int32_t id) const {
  for (const Ref<LevelAsset>& prefab : levelAssetPrefabs) {
    if (prefab && prefab->assetId == id) return prefab.Get();
  }
  return nullptr;
}

LevelAsset* LevelCreateManager::CreateLevelAsset(bool isCreate, const LevelAsset& usePrefab,
                                                 glm::vec3 pos) {
  LevelAsset* piece = Instantiate(usePrefab, pos, usePrefab.transform().rotation());
  if (isCreate) {
    piece->AddInputReceiver();
    piece->lvlCreateMngr = this;
  }
  return piece;
}

}  // namespace lm
