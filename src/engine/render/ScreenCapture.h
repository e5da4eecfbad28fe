#pragma once

#include <glm/glm.hpp>

namespace lm {

class Texture2D;

// Reading back the rendered screen, for game code (thumbnails, screenshots).
class ScreenCapture {
 public:
  // Copies `rect` (x, y, width, height in screen pixels from the lower-left corner) of what
  // has been drawn this frame into `into` at (destX, destY), the rectangle's bottom row into
  // the picture's row destY. Call it from OnPostRender or at the end of the frame; the caller
  // applies the picture. False (and an error line) when there is no renderer.
  static bool ReadPixels(const glm::ivec4& rect, Texture2D& into, int destX, int destY);
};

}  // namespace lm
