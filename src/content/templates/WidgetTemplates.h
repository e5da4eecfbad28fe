#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "content/templates/TemplateBuilder.h"

namespace lm {

class DialogBgCreator;
class GameObject;
class KTRAudioTransmitter;
class KTRButton3D;
class PopUp;
class Transform;

// The reusable widgets as template trees: a screen instantiates them and sets what differs
// (handler names, targets, texts). Sizes suit a finger on a phone under a camera that shows 10
// units of height. Each button and the knob carry their relay and collider on their root; each
// plays its sound when the settings allow.
class WidgetTemplates {
 public:
  using Style = TemplateBuilder::Style;

  static constexpr glm::vec2 kButtonSize{2.4f, 1.0f};
  static constexpr glm::vec2 kWideButtonSize{3.6f, 1.0f};
  // Where a caption goes: the face inside its outline and rounded ends, with a margin.
  static constexpr glm::vec2 kCaptionBox{1.95f, 0.62f};
  static constexpr glm::vec2 kWideCaptionBox{3.15f, 0.62f};
  static constexpr float kIconButtonSide = 1.0f;
  static constexpr float kRailLength = 4.0f;
  static constexpr float kKnobTravel = 1.8f;  // either side of the rail's middle
  static constexpr float kKnobTouchSide = 0.8f;
  static constexpr float kPopUpWidth = 3.6f;

  // A wide yellow button with `caption` on its face.
  static KTRButton3D* CaptionButton(const Style& style, const std::string& caption);
  // The same, half as wide again, for captions such as the names of web pages.
  static KTRButton3D* WideCaptionButton(const Style& style, const std::string& caption);
  // A round blue button with the icon of that name (assets/art/icons) on its face.
  // Without `ownSound` it plays the sound its screen gives it instead of the click.
  static KTRButton3D* IconButton(const Style& style, std::string_view icon, bool ownSound = true);
  // A rail with the knob on it, in the middle: the template is the rail, and the slider sits on
  // its child "Knob" (find it in a copy with GetComponentInChildren<KTRSlider>()).
  static GameObject* Slider(const Style& style);
  // A text on a nine-piece panel, centred on its origin, that grows open and shrinks away.
  static PopUp* PopUpBox(const Style& style);
  // A nine-piece panel of `size`, centred on its origin.
  static DialogBgCreator* Panel(const Style& style, glm::vec2 size);
  // A child of `parent` that plays the sound of that name (SoundLibrary) at the settings'
  // sound-effect volume.
  static KTRAudioTransmitter* Sound(Transform& parent, std::string_view clip, const Style& style);
  // The click of every button: one emitter on an object kept across scene loads, so that a
  // click goes on to its end when its button's screen closes or its scene unloads.
  static KTRAudioTransmitter* Click();
};

}  // namespace lm
