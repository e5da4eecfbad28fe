#pragma once

#include <span>

namespace lm {

class AudioClip;

// Where one source is in its clip: stopped, playing (perhaps still waiting out a delay) or
// paused, and the read position in clip frames. Advanced only by the mixer, so playback
// follows the mixer's clock.
class AudioVoice {
 public:
  enum class State { Stopped, Playing, Paused };

  State state() const { return state_; }
  double position() const { return position_; }  // in frames of the clip

  // From the clip's start, after `delaySeconds` of mixer time.
  void Start(double delaySeconds);
  void Stop();
  void Pause();
  void Resume();

  // Advances by `frames` output frames at `outputRate`; when `out` is not empty (stereo,
  // interleaved, frames × 2 values) the clip is added into it at `gain`. A clip that ends
  // without `loop` stops the voice.
  void Render(const AudioClip& clip, bool loop, float gain, int outputRate, int frames,
              std::span<float> out);

 private:
  State state_ = State::Stopped;
  double position_ = 0.0;
  double delay_ = 0.0;  // seconds still to wait before the clip starts
};

}  // namespace lm
