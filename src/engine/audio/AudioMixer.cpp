#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace lm {

AudioMixer::AudioMixer() = default;
AudioMixer::~AudioMixer() = default;

void AudioMixer::SetOutput(std::unique_ptr<AudioOutput> output) {
  output_ = std::move(output);
  clockFrames_ = 0.0;
}

int AudioMixer::sampleRate() const {
  return output_ ? output_->sampleRate() : kClockSampleRate;
}

void AudioMixer::SetMaxVoices(int voices) {
  maxVoices_ = std::max(voices, 0);
}

void AudioMixer::Enlist(AudioSource& source) {
  sources_.emplace_back(&source);
}

void AudioMixer::EndFrame() {
  Mix(FramesForThisFrame());
  if (output_) output_->Submit(mix_);
}

int AudioMixer::FramesForThisFrame() {
  if (output_) return std::max(output_->FramesWanted(), 0);
  clockFrames_ += Time::unscaledDeltaTime() * static_cast<double>(kClockSampleRate);
  // The tolerance keeps float rounding of the frame time from losing a frame now and then.
  const double whole = std::floor(clockFrames_ + 1e-6);
  clockFrames_ = std::max(clockFrames_ - whole, 0.0);
  return static_cast<int>(whole);
}

void AudioMixer::Mix(int frames) {
  // Without a device nobody listens: the sources only move on.
  mix_.assign(output_ ? static_cast<size_t>(frames) * 2 : 0, 0.0f);
  playing_.clear();
  std::erase_if(sources_, [this](const Ref<AudioSource>& ref) {
    AudioSource* s = ref.Get();
    if (s == nullptr || !s->isPlaying() || !s->clip_) {
      if (s != nullptr) s->enlisted_ = false;
      return true;
    }
    playing_.push_back(s);
    return false;
  });
  std::stable_sort(
      playing_.begin(), playing_.end(),
      [](const AudioSource* a, const AudioSource* b) { return a->priority < b->priority; });
  const int rate = sampleRate();
  for (size_t i = 0; i < playing_.size(); ++i) {
    AudioSource& s = *playing_[i];
    const bool heard = !mix_.empty() && static_cast<int>(i) < maxVoices_;
    const float gain = std::clamp(s.volume, 0.0f, 1.0f);
    s.voice_.Render(*s.clip_, s.loop, gain, rate, frames,
                    heard ? std::span<float>(mix_) : std::span<float>());
  }
  for (float& v : mix_)
    v = std::clamp(v, -1.0f, 1.0f);
}

}  // namespace lm
