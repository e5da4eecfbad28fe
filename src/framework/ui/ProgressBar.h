#pragma once

#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routines/Routine.h"
#include "engine/text/TextLabel.h"

namespace lm {

struct Sprite;

// A three-piece bar (left cap, stretchable middle, right cap) that grows smoothly towards a
// target percentage and writes the percentage as text. The middle's picture is one unit wide
// with its pivot at its left edge, so its right edge lies at its x plus its x scale.
class ProgressBar : public Component {
  LM_COMPONENT(ProgressBar, Component)

 public:
  Ref<SpriteRenderer> srBarL;
  Ref<SpriteRenderer> srBarM;
  Ref<SpriteRenderer> srBarR;
  Ref<TextLabel> textPercent;  // optional
  float maxSizeX = 1.0f;       // the middle's x scale at 100 percent, taken when created
  float currentPercent = 0.0f;
  float targetPercent = 0.0f;
  bool isPlaying = false;
  bool canUpdateText = true;
  float scaleSpeed = 70.0f;  // percent per second

  void UpdateBar(float usePercent, bool setInstant);
  void SetScaleSpeed(float useSpeed) { scaleSpeed = useSpeed; }
  float GetCurrentPercent() const { return currentPercent; }
  // Left cap, middle and right cap from elements 0, 1 and 2.
  void ChangeBarSprites(const std::vector<std::shared_ptr<Sprite>>& useSprites);

 protected:
  void Awake() override;
  // The animation stops with the bar; the next target starts a new one.
  void OnDisable() override;

 private:
  Routine PlayBarScale();
  void SetBarSize(float percent);
  void WritePercent();
};

}  // namespace lm
