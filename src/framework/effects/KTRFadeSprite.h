#pragma once

#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/effects/KTRFadeBase.h"

namespace lm {

// Fades the tint of a sprite renderer through its steps, every step taking
// fadeTimePerDirection: glows, twinkles and blinking markers.
class KTRFadeSprite : public KTRFadeBase {
  LM_COMPONENT(KTRFadeSprite, KTRFadeBase)

 public:
  Ref<SpriteRenderer> fadeSprite;  // the sprite renderer on the own object when none is given

  bool getIsFadePaused() const { return fadePaused; }
  Color getCurrentColor() const override;
  void setCurrentColor(const Color& useColor) override;

 protected:
  void FindTarget() override;
  void SetRendererOn(bool on) override;
};

}  // namespace lm
