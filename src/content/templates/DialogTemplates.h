#pragma once

#include <glm/glm.hpp>

#include "content/templates/WidgetTemplates.h"

namespace lm {

class DialogNameLevel;
class DialogSettings;
class InputTextBox;

// The dialogs as template trees, centred on their origin, for a camera that shows 10 units of
// height. Each covers the screen with a dimmed backdrop that catches the pointer, so nothing
// behind a dialog takes input while it is open; place a copy in front of the scene's widgets
// (at a smaller z) and call its Open.
class DialogTemplates {
 public:
  static constexpr glm::vec2 kSettingsSize{9.0f, 7.0f};
  static constexpr glm::vec2 kNameLevelSize{9.0f, 6.0f};
  // The longest level name, in UTF-16 units.
  static constexpr int kLevelNameLength = 24;
  static constexpr int kPriority = 1;

  // A text field of `size` centred on its origin: a tinted nine-piece box that takes the taps
  // (relay and collider on its root) with the text, left-aligned, on it.
  static InputTextBox* TextField(const WidgetTemplates::Style& style, glm::vec2 size,
                                 float fontSize);
  // A tap on the backdrop closes it; the panel's own area does not.
  static DialogSettings* Settings(const WidgetTemplates::Style& style);
  // The backdrop only shields: the dialog closes through its buttons.
  static DialogNameLevel* NameLevel(const WidgetTemplates::Style& style);
};

}  // namespace lm
