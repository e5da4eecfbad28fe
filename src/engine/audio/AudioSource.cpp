#include "engine/audio/AudioSource.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Debug.h"

namespace lm {

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      volume(other.volume),
      loop(other.loop),
      priority(other.priority),
      clip_(other.clip_) {}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  voice_.Stop();
  clip_ = std::move(clip);
}

void AudioSource::Play() {
  Begin(0.0);
}

void AudioSource::PlayDelayed(float seconds) {
  Begin(seconds);
}

void AudioSource::Begin(double delaySeconds) {
  if (!isActiveAndEnabled()) {
    Debug::LogWarning(
        fmt::format("Can't play an audio source on \"{}\": it is not active and enabled", name()));
    return;
  }
  if (!clip_) return;
  voice_.Start(delaySeconds);
  Enlist();
}

void AudioSource::Pause() {
  voice_.Pause();
}

void AudioSource::UnPause() {
  voice_.Resume();
  if (isPlaying()) Enlist();
}

void AudioSource::Stop() {
  voice_.Stop();
}

float AudioSource::time() const {
  return clip_ ? static_cast<float>(voice_.position() / clip_->frequency()) : 0.0f;
}

void AudioSource::OnDisable() {
  voice_.Stop();
}

void AudioSource::Enlist() {
  if (enlisted_) return;
  if (auto* mixer = Engine::Current().GetSystem<AudioMixer>()) {
    mixer->Enlist(*this);
    enlisted_ = true;
  }
}

}  // namespace lm
