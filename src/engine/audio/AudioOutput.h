#pragma once

#include <span>

namespace lm {

// Where the mixer's sound goes: an audio device. The device sets the pace: each frame the mixer
// mixes as many frames as the device asks for, so playback follows the device's real time.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual int sampleRate() const = 0;
  // Stereo frames to mix now to keep the device fed.
  virtual int FramesWanted() = 0;
  // Interleaved stereo frames (left, right), each value within -1 to 1.
  virtual void Submit(std::span<const float> frames) = 0;
};

}  // namespace lm
