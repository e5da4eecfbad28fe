#pragma once

#include <memory>

#include <glm/glm.hpp>

namespace lm {

class Texture2D;

struct CursorPicture {
  std::shared_ptr<Texture2D> picture;  // none: the system's own arrow
  glm::vec2 hotSpot{0.0f};             // pixels from the picture's top-left corner
};

// The mouse cursor: the system's arrow or a picture of the game's. Phones have none; there it
// does nothing.
class Cursor {
 public:
  static void SetCursor(std::shared_ptr<Texture2D> picture, glm::vec2 hotSpot);
  static const CursorPicture& current();
};

}  // namespace lm
