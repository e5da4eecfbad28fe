#pragma once

#include <glm/glm.hpp>

namespace lm {

// The level scene's objects: the level camera (the editor's and the follow camera in one), the
// interface and dialog cameras, the input dispatcher and scroll input, the level manager with
// the editor, its catalogue and placement area, the character template, the controls of play
// and of the editor pinned to the screen's corners, the palette, and the pause, win and
// missing-start dialogs and the editor's notices, all wired to the level screen's components.
class LevelScreenLayout {
 public:
  static constexpr int kLevelLayer = 0;
  static constexpr int kInterfaceLayer = 8;
  static constexpr int kDialogLayer = 9;
  // The interface and the dialogs lie far in front of the level's plane (z = 0), where no
  // ray of the level reaches; each has its camera 10 units in front of it.
  static constexpr float kInterfaceZ = -100.0f;
  static constexpr float kDialogZ = -200.0f;
  static constexpr float kCameraDistance = 10.0f;
  // The interface shows at least this much, whatever the screen's shape.
  static constexpr glm::vec2 kMinVisible{7.6f, 10.0f};
  // The palette is drawn at this scale of the interface.
  static constexpr float kPaletteScale = 0.5f;
  static constexpr float kPaletteWidth = 2.3f;  // in interface units

  static void Build();
};

}  // namespace lm
