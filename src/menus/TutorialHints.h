#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/text/TextLabel.h"
#include "framework/ui/DialogBgCreator.h"
#include "play/Character.h"

namespace lm {

class Collider;
class GameObject;

// The tutorial's hints: the tutorial level marks each of its steps with a piece of one kind
// (a signpost), and while the character is on a step, the hint of that step shows at the top of
// the screen. The steps run from left to right, in the order of their marks, and a step once
// reached stays until a later one is. The hint's panel takes the safe area's width and the
// height its wrapped text needs, beside or under the button it must leave free; the character's
// follow camera keeps the character under the hint.
class TutorialHints : public Component {
  LM_COMPONENT(TutorialHints, Component)

 public:
  // The kind of piece that marks a step.
  int32_t stepPieceId = 0;
  // The hints' text ids, after "getTextFromID->", one a step.
  std::vector<std::string> stepTextIds;
  // A step's hint shows this far before its mark.
  float lookAhead = 0.5f;
  // The hint, on `panel`, laid out for `screenCamera`'s view; shown while the character can move.
  Ref<GameObject> hintParent;
  Ref<DialogBgCreator> panel;
  Ref<TextLabel> textHint;
  Ref<Camera> screenCamera;
  float distanceFromCam = 10.0f;
  // The hint's top edge is level with this (the pause button) where the hint fits beside it
  // `gap` apart, else `gap` under it; without it, `topMargin` under the view's top edge. The
  // character keeps `gap` under the hint's lower edge.
  Ref<Collider> keepBelow;
  float topMargin = 1.0f;
  float gap = 0.15f;
  // The panel is no wider than `maxWidth` and keeps `sideMargin` inside the safe area; the text
  // keeps `padding` (across and down, in all) inside the panel, which is `minHeight` high at
  // least.
  float maxWidth = 9.0f;
  float sideMargin = 0.2f;
  glm::vec2 padding{0.6f, 0.3f};
  float minHeight = 1.5f;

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
  // Sizes the panel to the text for the screen as it is now.
  void Fit();
  void KeepAtTheTop();
  void KeepCharacterBelow();

  std::vector<float> marks;
  Ref<Character> character;
  int shown = -1;
  int reached = 0;
  // What the panel was sized for: the step and the screen.
  int fittedStep = -1;
  glm::ivec2 fittedScreen{0};
};

}  // namespace lm
