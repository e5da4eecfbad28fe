#include "framework/effects/KTRFadeSprite.h"

#include "engine/core/Debug.h"
#include "engine/object/GameObject.h"

namespace lm {

void KTRFadeSprite::FindTarget() {
  if (fadeSprite) return;
  fadeSprite = GetComponent<SpriteRenderer>();
  if (!fadeSprite) {
    Debug::LogWarning("No SpriteRenderer found on obj: " + gameObject().name() +
                      ", for KTRFadeSprite");
  }
}

Color KTRFadeSprite::getCurrentColor() const {
  return fadeSprite ? fadeSprite->color : startColor;
}

void KTRFadeSprite::setCurrentColor(const Color& useColor) {
  if (fadeSprite) fadeSprite->color = useColor;
}

void KTRFadeSprite::SetRendererOn(bool on) {
  if (fadeSprite) fadeSprite->SetEnabled(on);
}

}  // namespace lm
