#include "framework/services/KTRAudioTransmitter.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameSettings.h"

namespace lm {

namespace {
constexpr const char* kPlayDelay = "PlayDelay";
}

void KTRAudioTransmitter::Awake() {
  // Settings given before waking are kept: an emitter may be made before they are registered.
  if (!gameSettings) gameSettings = Global::gameSettings;
  if (!gameSettings) {
    Debug::LogWarning("ERROR: No KTRGameSettings object found; AudioTransmitter name -> " + name());
  } else {
    OnVolumeUpdate();
  }
  if (audioTrack) audioTrack->loop = isLoop;
}

void KTRAudioTransmitter::setClip(std::shared_ptr<AudioClip> newClip, bool loopClip) {
  if (!audioTrack) return;
  audioTrack->SetClip(std::move(newClip));
  audioTrack->loop = loopClip;
}

void KTRAudioTransmitter::PlayClip(std::shared_ptr<AudioClip> newClip, bool loopClip,
                                   float timeDelay) {
  StopCoroutine(kPlayDelay);
  if (timeDelay > 0.0f) {
    clipDelay = std::move(newClip);
    loopDelay = loopClip;
    StartCoroutine(PlayDelay(timeDelay), kPlayDelay);
    return;
  }
  setClip(std::move(newClip), loopClip);
  if (audioTrack) audioTrack->Play();
}

void KTRAudioTransmitter::Play(float timeDelay) {
  StopCoroutine(kPlayDelay);
  if (timeDelay > 0.0f) {
    StartCoroutine(PlayDelay(timeDelay), kPlayDelay);
  } else if (audioTrack) {
    audioTrack->Play();
  }
}

Routine KTRAudioTransmitter::PlayDelay(float timeDelay) {
  if (timeDelay > 0.0f) co_await WaitForSeconds(timeDelay);
  if (clipDelay) {
    setClip(std::exchange(clipDelay, nullptr), loopDelay);
  }
  if (audioTrack) audioTrack->Play();
}

void KTRAudioTransmitter::Stop() {
  if (audioTrack) audioTrack->Stop();
  StopCoroutine(kPlayDelay);
}

void KTRAudioTransmitter::OnVolumeUpdate() {
  if (!gameSettings || !audioTrack) return;
  if (audioType == KTRAudioType::sfx) {
    audioTrack->volume = gameSettings->volumeSFX;
  } else {
    audioTrack->volume = gameSettings->volumeMusic;
    audioTrack->priority = AudioSource::kHighestPriority;
  }
}

void KTRAudioTransmitter::OnScenePause(bool state) {
  if (!audioTrack) return;
  if (state) {
    playOnUnpause = audioTrack->isPlaying();
    if (playOnUnpause) audioTrack->Pause();
  } else if (playOnUnpause) {
    audioTrack->UnPause();
    playOnUnpause = false;
  }
}

bool KTRAudioTransmitter::getIsPlaying() const {
  return audioTrack && audioTrack->isPlaying();
}

}  // namespace lm
