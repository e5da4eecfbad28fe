#pragma once

namespace lm {

// A service of the engine that takes part in the frame (physics, rendering, audio, the window).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Before anything else: a stand-in for the player's hands (a script) sends its input, so that
  // the platform events it sends are read in this same frame.
  virtual void FeedInput() {}
  virtual void BeginFrame() {}      // then: poll the platform's events into the input queue
  virtual void AfterFixedStep() {}  // after each fixed step's FixedUpdate: trigger notifications
  virtual void Render() {}          // after LateUpdate: draw the cameras, then OnPostRender
  virtual void EndFrame() {}        // last, after destruction and scene loading
};

}  // namespace lm
