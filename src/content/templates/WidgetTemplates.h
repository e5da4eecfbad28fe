#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/Color.h"

namespace lm {

class DialogBgCreator;
class GameObject;
class KTRButton3D;
class PopUp;
class TextLabel;

// The reusable widgets as template trees: a screen instantiates them and sets what differs
// (handler names, targets, texts). Sizes suit a finger on a phone under a camera that shows 10
// units of height. Each button and the knob carry their relay and collider on their root; each
// plays its sound when the settings allow.
class WidgetTemplates {
 public:
  struct Style {
    float pixelsPerUnit = 100.0f;  // pictures are rasterised for this many pixels a unit
    int layer = 0;                 // of every object, so that one input camera sees them
    int sortingOrder = 0;          // the lowest drawn; parts above it count up from here
  };

  static constexpr glm::vec2 kButtonSize{2.4f, 1.0f};
  static constexpr float kIconButtonSide = 1.0f;
  static constexpr float kRailLength = 4.0f;
  static constexpr float kKnobTravel = 1.8f;  // either side of the rail's middle
  static constexpr float kKnobTouchSide = 0.8f;
  static constexpr float kPopUpWidth = 3.6f;
  static constexpr Color kInk{0.176f, 0.106f, 0.239f, 1.0f};  // the art's outline colour

  // A wide yellow button with `caption` on its face.
  static KTRButton3D* CaptionButton(const Style& style, const std::string& caption);
  // A round blue button with the icon of that name (assets/art/icons) on its face.
  static KTRButton3D* IconButton(const Style& style, std::string_view icon);
  // A rail with the knob on it, in the middle: the template is the rail, and the slider sits on
  // its child "Knob" (find it in a copy with GetComponentInChildren<KTRSlider>()).
  static GameObject* Slider(const Style& style);
  // A text on a nine-piece panel, centred on its origin, that grows open and shrinks away.
  static PopUp* PopUpBox(const Style& style);
  // A nine-piece panel of `size`, centred on its origin.
  static DialogBgCreator* Panel(const Style& style, glm::vec2 size);
  // A centred label in ink on `o`, drawn `above` sorting steps over the style's base.
  static TextLabel* Label(GameObject& o, const Style& style, int above, float fontSize,
                          glm::vec2 box);
};

}  // namespace lm
