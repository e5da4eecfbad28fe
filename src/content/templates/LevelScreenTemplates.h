#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "content/templates/TemplateBuilder.h"

namespace lm {

class CharInput;
class GameObject;
class KTRButton3D;
class LevelAssetUI;
class PopUp;
class QuadRenderer;

// The level screen's own widgets as templates: palette entries, the touch buttons of play, icon
// buttons with a caption under them, and the pause, win, missing-start and thumbnail dialogs. Sizes
// are for an interface camera that shows at least 10 units of height; the buttons of a dialog call
// their handlers on no one until the screen gives them their target. Each dialog holds the screen
// while it shows, and Back presses its way out: resume, continue, back and cancel.
class LevelScreenTemplates {
 public:
  using Style = TemplateBuilder::Style;

  // A palette entry in the palette's own units (the palette is drawn smaller).
  static constexpr glm::vec2 kEntrySize{3.8f, 3.6f};  // the card's picture
  static constexpr float kTouchButtonSide = 2.2f;  // the touch area; the face is a little smaller
  static constexpr glm::vec2 kDialogSize{6.6f, 5.4f};
  // Taller than the tallest phone held upright shows, under a camera that fits 7.2 units across.
  static constexpr glm::vec2 kDialogCover{26.0f, 18.0f};
  // The plate under a caption that lies over the level.
  static constexpr glm::vec2 kPlatedCaption{2.1f, 0.95f};
  // A notice fits beside the palette on a phone held upright, which shows some 7.2 units across
  // inside its safe area.
  static constexpr float kNoticeWidth = 4.7f;
  static constexpr float kNoticeSeconds = 6.0f;

  static LevelAssetUI* PaletteEntry(const Style& style);
  // A round button that is down while a finger is on it, with the icon of that name.
  static CharInput* TouchButton(const Style& style, std::string_view icon);
  // A round icon button `scale` times the usual size, calling `function`, with the game text
  // `captionId` under it (none when empty), on a plate of its own when `plated` (over the level,
  // where nothing else backs it).
  static KTRButton3D* CaptionedIcon(const Style& style, std::string_view icon, float scale,
                                    const char* function, std::string_view captionId,
                                    bool plated = false);
  // A box with a sentence or two over the level that closes by itself; it takes no presses, so
  // that editing goes on under it.
  static PopUp* Notice(const Style& style);
  // "Paused", resume and leave.
  static GameObject* PauseDialog(const Style& style);
  // A star that grows in over turning rays, "Level complete!" and the way on; its content
  // carries the animator whose state "Play" pops it open.
  static GameObject* WinDialog(const Style& style);
  // Why the level cannot be played, and the way back to the main menu.
  static GameObject* NoStartDialog(const Style& style);
  // The captured thumbnail, 2:1, over the buttons that keep it and drop it. The picture is the
  // quad renderer called "Thumbnail" (its material's main texture).
  static GameObject* ThumbnailDialog(const Style& style);
};

}  // namespace lm
