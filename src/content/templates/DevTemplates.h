#pragma once

#include "content/templates/WidgetTemplates.h"

namespace lm {

class TimeUICtrl;

// Developers' tools over the game: the time-scale panel and the frame-rate counter.
class DevTemplates {
 public:
  using Style = WidgetTemplates::Style;

  // Drawn on this layer by a camera of its own, above every scene's cameras.
  static constexpr int kOverlayLayer = 31;

  // A button in the upper-right corner that opens a panel with the time scale, a play or
  // pause toggle, faster and slower, and a close button.
  static TimeUICtrl* TimePanel(const Style& style, glm::vec2 corner);
  // The frame rate in the upper-left corner of every scene from now on, over everything.
  static void ShowFramesPerSecond();
};

}  // namespace lm
