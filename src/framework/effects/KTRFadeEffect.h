#pragma once

#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "framework/effects/KTRFadeBase.h"

namespace lm {

class GameObject;
class Renderer;

// Fades a named colour of the material of an object's renderer (a sprite, a quad, a label)
// through its steps, and tells `callbackOnObj` by "OnKTRFadeEffectDone" when a sequence that
// does not loop has finished: flashing hints, blinking markers, overlays over a change of
// screen.
class KTRFadeEffect : public KTRFadeBase {
  LM_COMPONENT(KTRFadeEffect, KTRFadeBase)

 public:
  Ref<GameObject> fadeSprite;        // the own object when none is given
  std::string colorName = "_Color";  // "color" names the main colour too
  // When not empty: the seconds of each step, by step index (the steps past its end take
  // fadeTimePerDirection).
  std::vector<float> fadeTimePerDirection2;
  Ref<GameObject> callbackOnObj;

  Color getCurrentColor() const override;
  void setCurrentColor(const Color& useColor) override;
  void setFadeDirection(int index, int direction);
  // The step's direction; 0 for a step that does not exist.
  int getFadeDirection(int index) const;
  void ForcePauseState(bool state) { OnScenePause(state); }

 protected:
  void FindTarget() override;
  void SetRendererOn(bool on) override;
  float StepTime(int index) const override;
  void OnSequenceDone() override;

 private:
  Renderer* TargetRenderer() const;
  std::string_view PropertyName() const;
};

}  // namespace lm
