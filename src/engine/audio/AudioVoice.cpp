#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace lm {
namespace {

// Linear interpolation between neighbouring frames; a looping clip reads its start after its
// end so that the seam is as smooth as the clip itself.
float Read(const AudioClip& clip, double position, int channel, bool loop) {
  const int frame = static_cast<int>(position);
  const float frac = static_cast<float>(position - frame);
  const float a = clip.Sample(frame, channel);
  if (frac == 0.0f) return a;
  const int next = frame + 1 < clip.samples() ? frame + 1 : (loop ? 0 : clip.samples() - 1);
  return a + (clip.Sample(next, channel) - a) * frac;
}

}  // namespace

void AudioVoice::Start(double delaySeconds) {
  state_ = State::Playing;
  position_ = 0.0;
  delay_ = std::max(delaySeconds, 0.0);
}

void AudioVoice::Stop() {
  state_ = State::Stopped;
  position_ = 0.0;
  delay_ = 0.0;
}

void AudioVoice::Pause() {
  if (state_ == State::Playing) state_ = State::Paused;
}

void AudioVoice::Resume() {
  if (state_ == State::Paused) state_ = State::Playing;
}

void AudioVoice::Render(const AudioClip& clip, bool loop, float gain, int outputRate, int frames,
                        std::span<float> out) {
  if (state_ != State::Playing) return;
  int i = 0;
  if (delay_ > 0.0) {
    const double waited = std::min(delay_ * outputRate, static_cast<double>(frames));
    i = static_cast<int>(std::ceil(waited - 1e-9));
    delay_ = std::max(delay_ - static_cast<double>(frames) / outputRate, 0.0);
    if (delay_ > 0.0) return;
  }
  const double length = clip.samples();
  if (length <= 0.0) {
    Stop();
    return;
  }
  const double step = static_cast<double>(clip.frequency()) / outputRate;
  if (out.empty()) {
    // Not heard (no output, or crowded out by sources of higher priority): only move on.
    position_ += step * (frames - i);
  } else {
    const int right = clip.channels() > 1 ? 1 : 0;
    for (; i < frames && position_ < length; ++i) {
      out[2 * i] += Read(clip, position_, 0, loop) * gain;
      out[2 * i + 1] += Read(clip, position_, right, loop) * gain;
      position_ += step;
      if (loop && position_ >= length) position_ = std::fmod(position_, length);
    }
  }
  if (position_ >= length) {
    if (loop) {
      position_ = std::fmod(position_, length);
    } else {
      Stop();
    }
  }
}

}  // namespace lm
