#include "levelscene/LevelAsset.h"

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "framework/ui/InputReceiver.h"
#include "levelscene/LevelCreateManager.h"

namespace lm {

void LevelAsset::AddInputReceiver() {
  if (!colliderObj) throw InvalidOperationError("Level piece without a collider: " + name());
  auto* relay = colliderObj->gameObject().AddComponent<InputReceiver>();
  relay->callOnObj = &gameObject();
}

void LevelAsset::OnInputDownReceived(bool didHit) {
  if (didHit && lvlCreateMngr) lvlCreateMngr->EditAsset(this);
}

void LevelAsset::OnInputUpReceived(bool didHit) {
  if (!lvlCreateMngr || !lvlCreateMngr->IsEditing()) return;
  lvlCreateMngr->OnDragAssetDone();
  // A release after the pointer slid off the piece ends a drag, not a tap.
  if (!didHit) {
    tLastInputUp = -std::numeric_limits<float>::infinity();
    return;
  }
  const float now = Time::realtimeSinceStartup();
  if (now - tLastInputUp <= kDoubleTapTime) {
    lvlCreateMngr->DeleteAsset(this);
    return;
  }
  tLastInputUp = now;
}

}  // namespace lm
