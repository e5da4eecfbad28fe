#include "framework/services/KTRMusicManager.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "framework/services/KTRGameSettings.h"

namespace lm {

void KTRMusicManager::setupTracks() {
  for (const auto& coming : std::exchange(comingClips, {})) {
    if (std::shared_ptr<AudioClip> clip = coming()) musicClips.push_back(std::move(clip));
  }
  audioTracks.clear();
  for (AudioSource* source : gameObject().GetComponents<AudioSource>()) {
    audioTracks.emplace_back(source);
  }
  usePauses.assign(audioTracks.size(), false);
  fadeDirection.assign(audioTracks.size(), 0);
  fadeTimes.assign(audioTracks.size(), 0.0f);
}

float KTRMusicManager::MusicVolume() const {
  return gameSettings ? gameSettings->volumeMusic : 1.0f;
}

void KTRMusicManager::OnVolumeUpdate() {
  for (size_t i = 0; i < audioTracks.size(); ++i) {
    if (fadeDirection[i] == 0 && audioTracks[i]) audioTracks[i]->volume = MusicVolume();
  }
}

int KTRMusicManager::ClipIndex(const std::shared_ptr<AudioClip>& clip) const {
  const auto it = std::find(musicClips.begin(), musicClips.end(), clip);
  return clip && it != musicClips.end() ? static_cast<int>(it - musicClips.begin()) : -1;
}

int KTRMusicManager::TrackByClip(const std::shared_ptr<AudioClip>& clip) const {
  for (size_t i = 0; i < audioTracks.size(); ++i) {
    if (audioTracks[i] && audioTracks[i]->clip() == clip) return static_cast<int>(i);
  }
  return -1;
}

int KTRMusicManager::OpenTrack() const {
  for (size_t i = 0; i < audioTracks.size(); ++i) {
    if (audioTracks[i] && !audioTracks[i]->isPlaying()) return static_cast<int>(i);
  }
  return -1;
}

bool KTRMusicManager::getIsClipPlaying(const std::shared_ptr<AudioClip>& clip) const {
  return std::any_of(audioTracks.begin(), audioTracks.end(), [&](const Ref<AudioSource>& t) {
    return t && t->clip() == clip && t->isPlaying();
  });
}

bool KTRMusicManager::playMusicClip(const std::shared_ptr<AudioClip>& clip, bool isLoop,
                                    float fadeInTime) {
  const int index = ClipIndex(clip);
  if (index < 0) return false;
  if (getIsClipPlaying(clip)) {
    const int t = TrackByClip(clip);
    if (t < 0 || fadeDirection[t] != -1) return false;
    // Fading out: turn the fade around from the volume reached so far.
    fadeDirection[t] = 1;
    fadeTimes[t] = fadeInTime;
    isFading = true;
    audioTracks[t]->loop = isLoop;
    return true;
  }
  const int t = OpenTrack();
  if (t < 0) return false;
  AudioSource& track = *audioTracks[t];
  usePauses[t] = false;
  track.SetClip(musicClips[index]);
  track.loop = isLoop;
  if (fadeInTime > 0.0f) {
    fadeDirection[t] = 1;
    fadeTimes[t] = fadeInTime;
    isFading = true;
    track.volume = 0.0f;
  } else {
    track.volume = MusicVolume();
  }
  track.Play();
  return true;
}

bool KTRMusicManager::stopMusicClip(const std::shared_ptr<AudioClip>& clip, float fadeOutTime,
                                    bool usePause) {
  if (!getIsClipPlaying(clip)) return false;
  const int t = TrackByClip(clip);
  if (t < 0) return false;
  if (fadeOutTime > 0.0f) {
    fadeDirection[t] = -1;
    fadeTimes[t] = fadeOutTime;
    isFading = true;
    usePauses[t] = usePause;
  } else if (usePause) {
    audioTracks[t]->Pause();
  } else {
    audioTracks[t]->Stop();
  }
  return true;
}

void KTRMusicManager::stopAllMusic(float fadeOutTime) {
  for (size_t i = 0; i < audioTracks.size(); ++i) {
    if (!audioTracks[i] || !audioTracks[i]->isPlaying()) continue;
    if (fadeOutTime > 0.0f) {
      fadeDirection[i] = -1;
      fadeTimes[i] = fadeOutTime;
      usePauses[i] = false;
      isFading = true;
    } else {
      audioTracks[i]->Stop();
      audioTracks[i]->SetClip(nullptr);
    }
  }
}

void KTRMusicManager::Start() {
  startFrame_ = Time::frameCount();
}

void KTRMusicManager::Update() {
  if (prepareClips && Time::frameCount() > startFrame_) std::exchange(prepareClips, {})();
  if (isFading) FadeStep();
}

// Moves each fading track by the full music volume per fade time (game time: a fade stands
// still while the time scale is 0).
void KTRMusicManager::FadeStep() {
  const float v = MusicVolume();
  const float dt = Time::deltaTime();
  bool stillFading = false;
  for (size_t i = 0; i < audioTracks.size(); ++i) {
    if (fadeDirection[i] == 0 || !audioTracks[i]) continue;
    AudioSource& track = *audioTracks[i];
    // v / (fade time / frame time); a fade of no time jumps to its end at once.
    const float rate = fadeTimes[i] > 0.0f ? v * dt / fadeTimes[i] : v;
    const float step = rate * static_cast<float>(fadeDirection[i]);
    track.volume = std::clamp(track.volume + step, 0.0f, v);
    const float reached = track.volume;
    if (reached > 0.0f && reached < v) {
      stillFading = true;
      continue;
    }
    if (reached <= 0.0f && fadeDirection[i] == -1) {
      if (usePauses[i]) {
        track.Pause();
      } else {
        track.Stop();
        track.SetClip(nullptr);
        usePauses[i] = false;
      }
    }
    fadeDirection[i] = 0;
    fadeTimes[i] = 0.0f;
  }
  isFading = stillFading;
}

}  // namespace lm
