#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "content/templates/WidgetTemplates.h"

namespace lm {

class GameObject;
class LevelSelectEntry;
class TextLabel;

// The level browser's parts as template trees, for the grid's camera, which shows 24 units of
// height.
class MenuTemplates {
 public:
  using Style = WidgetTemplates::Style;

  static constexpr glm::vec2 kEntrySize{9.0f, 5.0f};
  // Thumbnails are twice as wide as high, as the editor takes them.
  static constexpr glm::vec2 kThumbSize{7.4f, 3.7f};
  static constexpr float kThumbY = 0.4f;
  // The play, edit and delete buttons are the round buttons drawn this much larger at least, and
  // as large as a thumb on the screen the entry is made for; they stand this far apart at least,
  // with a gap between them.
  static constexpr float kEntryButtonScale = 1.8f;
  static constexpr float kEntryButtonStep = 2.5f;
  static constexpr float kEntryButtonGap = 0.15f;

  // A panel with the thumbnail (the empty picture until a level's own is given) and the
  // name under it; the new-level look (a plus over the picture and "New level") and the
  // buttons of a selected entry come switched off. A press selects the entry.
  static LevelSelectEntry* LevelEntry(const Style& style);
  // A card of an entry's size telling the player that their levels can't be read or kept on
  // this device now; the browser shows it in the grid while the level folder can't be listed.
  static GameObject* LevelsNotice(const Style& style, std::string_view textId);

  // The tutorial's hint: a label on a panel of `size`, `padding` (across and down, in all)
  // inside it, for an interface camera's units; the hints size both to the text they show.
  struct HintParts {
    GameObject* root;
    TextLabel* text;
  };
  static HintParts TutorialHint(const Style& style, glm::vec2 size, glm::vec2 padding);
};

}  // namespace lm
