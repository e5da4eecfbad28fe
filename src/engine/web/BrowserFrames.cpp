#include "engine/web/BrowserFrames.h"

#include <emscripten/emscripten.h>

#include <utility>

// In web/library.js.
extern "C" {
void lm_frames_start();
void lm_frame_drawn(int count);
}

namespace lm {
namespace {

struct FrameLoop {
  std::function<BrowserFrame(double)> frame;
  double lastSeconds = -1;
  int drawn = 0;
};

void OneFrame(void* arg) {
  auto& loop = *static_cast<FrameLoop*>(arg);
  const double now = emscripten_get_now() / 1000.0;
  const double seconds = loop.lastSeconds < 0 ? 0.0 : now - loop.lastSeconds;
  loop.lastSeconds = now;
  const BrowserFrame result = loop.frame(seconds);
  if (result == BrowserFrame::Last) {
    emscripten_cancel_main_loop();
  } else if (result == BrowserFrame::Drawn) {
    lm_frame_drawn(++loop.drawn);
  }
}

}  // namespace

void RunBrowserFrames(std::function<BrowserFrame(double seconds)> frame) {
  // Outlives main(), whose stack the browser reuses for the frames.
  static FrameLoop loop;
  loop.frame = std::move(frame);
  lm_frames_start();
  // A rate of 0 follows the browser's repaints; main() returns without simulating a loop.
  emscripten_set_main_loop_arg(OneFrame, &loop, 0, 0);
}

}  // namespace lm
