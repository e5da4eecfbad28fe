#pragma once

#include <glm/glm.hpp>

namespace lm {

class GameCtrl;

// The long-lived services of the game, built into the loading scene under the start-up
// controller's object (kept across scene loads): settings, game text, music, the jingle, and
// the notice that the settings can't be saved.
class GameServices {
 public:
  // The notice's own layer and place, kept clear of every scene's content, and its look.
  static constexpr int kNoticeLayer = 30;
  static constexpr glm::vec3 kNoticeSpace{0.0f, 1000.0f, 0.0f};
  static constexpr float kNoticeCameraSize = 5.0f;
  static constexpr float kNoticeCameraDepth = 100.0f;
  static constexpr float kNoticeY = 3.0f;  // above the middle of the screen
  static constexpr float kNoticeWidth = 8.0f;
  static constexpr float kNoticeSeconds = 6.0f;

  // The start-up controller, with its jingle and the build settings.
  static GameCtrl* Build();
};

}  // namespace lm
