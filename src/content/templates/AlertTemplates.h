#pragma once

#include <glm/glm.hpp>

namespace lm {

class AlertPanel;

// The alert panel as a template tree: its own camera (showing 10 units of height, drawn above
// the scene's cameras), a dimmed backdrop, and a nine-piece panel with the title, the wrapped
// message and a thumb-high OK button, all on the alert layer. The panel holds the screen while it
// shows (ModalPanel), through its own camera, and Back is its OK.
class AlertTemplates {
 public:
  static constexpr glm::vec2 kPanelSize{10.0f, 6.0f};
  static constexpr float kCameraDepth = 100.0f;

  static AlertPanel* Panel();
};

}  // namespace lm
