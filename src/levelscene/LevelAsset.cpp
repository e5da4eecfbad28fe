#include "levelscene/LevelAsset.h"

#include "engine/core/Errors.h"
#include "engine/object/GameObject.h"
#include "framework/ui/InputReceiver.h"

namespace lm {

void LevelAsset::AddInputReceiver() {
  if (!colliderObj) throw InvalidOperationError("Level piece without a collider: " + name());
  auto* relay = colliderObj->gameObject().AddComponent<InputReceiver>();
  relay->callOnObj = &gameObject();
}

}  // namespace lm
