#pragma once

namespace lm {

class GameObject;

// Making what drawing a part of the scene takes (the copies for its looks, its texts' pictures)
// ahead of the frame that first shows it, for game code: a dialog prepared when its scene loads
// costs no more than any frame the first time it opens. Nothing happens in a run that draws
// nothing.
class PrepareAhead {
 public:
  // Everything under `root`, shown or not, at the start of the next frame's drawing.
  static void Drawing(GameObject& root);
};

}  // namespace lm
