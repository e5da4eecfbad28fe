#pragma once

namespace lm {

class Engine;

// Runs frames on simulated time: each frame advances the clock by a fixed amount (1/60 s
// unless told otherwise), as fast as the machine allows. Tests and `--headless` use it.
class HeadlessDriver {
 public:
  static constexpr double kDefaultFrameSeconds = 1.0 / 60.0;

  explicit HeadlessDriver(Engine& engine, double frameSeconds = kDefaultFrameSeconds)
      : engine_(engine), frameSeconds_(frameSeconds) {}

  void Step(int frames = 1);
  // Enough frames to cover `seconds` of simulated time (at least one).
  void StepSeconds(double seconds);
  // Steps until `done` answers true or `maxFrames` frames have run; returns whether it did.
  template <class F>
  bool StepUntil(F&& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  double frameSeconds() const { return frameSeconds_; }
  void SetFrameSeconds(double seconds) { frameSeconds_ = seconds; }
  double simulatedSeconds() const { return simulated_; }

 private:
  Engine& engine_;
  double frameSeconds_;
  double simulated_ = 0.0;
};

}  // namespace lm
