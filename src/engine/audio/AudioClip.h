#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace lm {

// A sound held in memory as 32-bit float PCM, channels interleaved (1: mono, 2: stereo left
// then right), at its own sample rate. Clips do not change once made, so sources share them.
class AudioClip {
 public:
  // `samples` holds frames × channels values; a trailing partial frame is dropped.
  static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency,
                                           std::vector<float> samples);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  int samples() const { return frames_; }                                      // frames per channel
  double length() const { return static_cast<double>(frames_) / frequency_; }  // seconds
  std::span<const float> data() const { return data_; }

  // The channel's value at a frame, 0 for frames outside the clip.
  float Sample(int frame, int channel) const {
    if (frame < 0 || frame >= frames_) return 0.0f;
    return data_[static_cast<size_t>(frame) * channels_ + channel];
  }

 private:
  AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);

  std::string name_;
  int channels_;
  int frequency_;
  int frames_;
  std::vector<float> data_;
};

}  // namespace lm
