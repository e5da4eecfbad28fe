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
// units of height, with thumb-high buttons. Each holds the screen while it shows (a ModalPanel
// on its root, Back pressing its Cancel, No or close button), and covers the screen with a
// dimmed backdrop: show it through a camera that draws after the scene's others (a dialog layer
// of its own) and call its Open.
class DialogTemplates {
 public:
  // Each dialog stands its widgets side by side where the screen has the room and stacks them
  // on a narrow screen (a phone held upright).
  static constexpr glm::vec2 kSettingsSize{9.0f, 7.0f};
  static constexpr glm::vec2 kNarrowSettingsSize{6.1f, 9.0f};
  static constexpr glm::vec2 kNameLevelSize{9.0f, 6.0f};
  static constexpr glm::vec2 kNarrowNameLevelSize{5.8f, 8.4f};
  static constexpr glm::vec2 kDeleteLevelSize{8.0f, 5.0f};
  // The longest level name, in UTF-16 units.
  static constexpr int kLevelNameLength = 24;
  static constexpr int kPriority = 1;
  // The delete question gives way to the other dialogs.
  static constexpr int kQuestionPriority = 0;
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
  // The frame of a screen's own dialog, as a template root that holds the screen while it shows
  // (its ModalPanel's back button is the caller's to set): a dimmed backdrop of `cover`, and a
  // panel of `size`. Returns the panel's object ("Content"), for the dialog's widgets; widgets
  // drawn on it start two sorting steps above the style's.
  static GameObject* Frame(const WidgetTemplates::Style& style, glm::vec2 size,
                           glm::vec2 cover = kBackdropSize);

  // The question whether to delete a level, with the level's name (shown as typed) and No and
  // Yes buttons that call "OnBtnDeleteNo" and "OnBtnDeleteYes" on `target`; Back is No. Its root
  // is a Dialog of kQuestionPriority whose basic opening and closing show and hide it whole.
  struct DeleteLevelParts {
    GameObject* root;
    TextLabel* name;
  };
  static DeleteLevelParts DeleteLevel(const WidgetTemplates::Style& style, GameObject& target);
};

}  // namespace lm
