#include "play/TriggerDetector.h"

#include "engine/physics/Collider.h"

namespace lm {

void TriggerDetector::OnTriggerEnter(Collider& other) {
  if (other.CompareTag("LevelEnd") && charParent) charParent->OnTriggerLevelEnd();
}

}  // namespace lm
