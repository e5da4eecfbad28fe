#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "content/templates/WidgetTemplates.h"

namespace lm {

class DialogNameLevel;
class DialogSettings;
class InputTextBox;
class TextLabel;

// The dialogs as template trees, centred on their origin, for a camera that shows 10 or more
// units of height. Each covers the screen with a dimmed backdrop that catches the pointer, so
// nothing behind a dialog takes input while it is open; place a copy in front of the scene's
// widgets (at a smaller z) and call its Open.
class DialogTemplates {
 public:
  // Each dialog stands its widgets side by side where the screen has the room and stacks them
  // on a narrow screen (a phone held upright).
  static constexpr glm::vec2 kSettingsSize{9.0f, 7.0f};
  static constexpr glm::vec2 kNarrowSettingsSize{5.8f, 8.4f};
  static constexpr glm::vec2 kNameLevelSize{9.0f, 6.0f};
  static constexpr glm::vec2 kNarrowNameLevelSize{5.8f, 6.2f};
  static constexpr glm::vec2 kDeleteLevelSize{8.0f, 5.0f};
  // The longest level name, in UTF-16 units.
  static constexpr int kLevelNameLength = 24;
  static constexpr int kPriority = 1;
  // Beyond the edges of any screen the layouts make (they show at most some 40 units across);
  // drawing is cut to the screen, so the size costs nothing.
  static constexpr glm::vec2 kBackdropSize{120.0f, 120.0f};

  // A one-line text field of `size` centred on its origin: a tinted nine-piece box that takes
  // the taps (relay and collider on its root) with the text, left-aligned, on it; with a
  // `hintId`, that game text shows faintly in the empty field.
  static InputTextBox* TextField(const WidgetTemplates::Style& style, glm::vec2 size,
                                 float fontSize, std::string_view hintId = {});
  // A tap on the backdrop closes it; the panel's own area does not.
  static DialogSettings* Settings(const WidgetTemplates::Style& style);
  // The backdrop only shields: the dialog closes through its buttons.
  static DialogNameLevel* NameLevel(const WidgetTemplates::Style& style);
  // The frame of a screen's own dialog, as a template root: a dimmed backdrop of `cover` that
  // shields what lies behind, and a panel of `size`. Returns the panel's object ("Content"),
  // for the dialog's widgets; widgets drawn on it start two sorting steps above the style's.
  static GameObject* Frame(const WidgetTemplates::Style& style, glm::vec2 size,
                           glm::vec2 cover = kBackdropSize);

  // The question whether to delete a level, with the level's name (shown as typed) and No and
  // Yes buttons that call "OnBtnDeleteNo" and "OnBtnDeleteYes" on `target`. A plain object that
  // its screen switches on and off, not a dialog of the priority rule.
  struct DeleteLevelParts {
    GameObject* root;
    TextLabel* name;
  };
  static DeleteLevelParts DeleteLevel(const WidgetTemplates::Style& style, GameObject& target);
};

}  // namespace lm
