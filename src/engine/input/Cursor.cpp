#include "engine/input/Cursor.h"

#include "engine/Engine.h"

namespace lm {

void Cursor::SetCursor(std::shared_ptr<Texture2D> picture, glm::vec2 hotSpot) {
  Engine::Current().input().SetCursor({std::move(picture), hotSpot});
}

const CursorPicture& Cursor::current() {
  return Engine::Current().input().cursor();
}

}  // namespace lm
