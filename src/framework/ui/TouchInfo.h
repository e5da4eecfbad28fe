#pragma once

#include <glm/glm.hpp>

#include "engine/object/Ref.h"

namespace lm {

class ScrollZone;

// One pointer that the scroll controller follows, from its press to its release.
struct TouchInfo {
  int fingerId = 0;  // 0 for the mouse
  glm::vec2 startPosition{0.0f};
  // Where the pointer was at the last frame that fed its zone; (0, 0) until the scroll starts.
  glm::vec2 lastScrollPosition{0.0f};
  bool isScrolling = false;
  glm::vec2 velocity{0.0f};  // not set by the scrolling; stays (0, 0)
  Ref<ScrollZone> activeZone;
};

}  // namespace lm
