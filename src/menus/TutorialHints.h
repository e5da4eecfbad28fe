#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/text/TextLabel.h"
#include "play/Character.h"

namespace lm {

// The tutorial's hints: the tutorial level marks each of its steps with a piece of one kind
// (a signpost), and while the character is on a step, the hint of that step shows at the top of
// the screen. The steps run from left to right, in the order of their marks, and a step once
// reached stays until a later one is.
class TutorialHints : public Component {
  LM_COMPONENT(TutorialHints, Component)

 public:
  // The kind of piece that marks a step.
  int32_t stepPieceId = 0;
  // The hints' text ids, after "getTextFromID->", one a step.
  std::vector<std::string> stepTextIds;
  // A step's hint shows this far before its mark.
  float lookAhead = 0.5f;
  // The panel with the hint, kept at the top of `screenCamera`'s view, `topMargin` below its
  // edge; shown while the character can move.
  Ref<GameObject> hintParent;
  Ref<TextLabel> textHint;
  Ref<Camera> screenCamera;
  float topMargin = 1.0f;
  float distanceFromCam = 10.0f;

  // The marks' x positions in the handed-over level, left to right.
  const std::vector<float>& stepMarks() const { return marks; }
  // The step shown now, or -1 while none is.
  int shownStep() const { return shown; }
  // The step of a character standing at x: the last mark it has (nearly) reached, the first
  // step before any.
  int StepAt(float x) const;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void Show(int step);
  void KeepAtTheTop();

  std::vector<float> marks;
  Ref<Character> character;
  int shown = -1;
  int reached = 0;
};

}  // namespace lm
