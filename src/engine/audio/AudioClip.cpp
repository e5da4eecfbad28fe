#include "engine/audio/AudioClip.h"

#include <stdexcept>

namespace lm {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<float> samples) {
  if (channels < 1 || channels > 2)
    throw std::invalid_argument("an audio clip has 1 or 2 channels");
  if (frequency <= 0) throw std::invalid_argument("an audio clip needs a positive sample rate");
  return std::shared_ptr<AudioClip>(
      new AudioClip(std::move(name), channels, frequency, std::move(samples)));
}

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
    : name_(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      frames_(static_cast<int>(samples.size() / static_cast<size_t>(channels))),
      data_(std::move(samples)) {
  data_.resize(static_cast<size_t>(frames_) * channels_);
}

}  // namespace lm
