#include "play/TriggerDetector.h"

namespace lm {

void TriggerDetector::OnTriggerEnter(Collider& other) {
  if (other.CompareTag("LevelEnd") && charParent) charParent->OnTriggerLevelEnd();
}

}  // namespace lm
