#include "framework/ui/LoadingIconOnClick.h"

#include "engine/object/GameObject.h"

namespace lm {

void LoadingIconOnClick::OnInputUp(bool didHit) {
  if (!didHit || !loadingIcon) return;
  loadingIcon->gameObject().SetActive(true);
  loadingIcon->Play();
}

}  // namespace lm
