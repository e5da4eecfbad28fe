#pragma once

#include <functional>

namespace lm {

// What one browser frame did.
enum class BrowserFrame {
  Waiting,  // nothing to draw yet (the saved data is still loading)
  Drawn,
  Last,  // the game is over: no more frames
};

// Frames in the browser, which must get control back after each one: the page's animation
// frames call `frame` with the real seconds since the previous call (0 the first time) until it
// answers Last. Returns at once; main() ends and the page goes on running the frames. The page
// can read Module.lmFramesDrawn and Module.lmFirstFrameMs (performance.now() at the first frame
// drawn).
void RunBrowserFrames(std::function<BrowserFrame(double seconds)> frame);

}  // namespace lm
