#pragma once

#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routines/Routine.h"
#include "framework/services/KTRAudioType.h"

namespace lm {

class AudioClip;
class AudioSource;
class KTRGameSettings;

// A sound emitter: drives one audio source at the music or sound-effect volume of the
// settings, plays a clip now or after a delay of game time, and pauses with the scene.
class KTRAudioTransmitter : public Component {
  LM_COMPONENT(KTRAudioTransmitter, Component)

 public:
  Ref<KTRGameSettings> gameSettings;
  Ref<AudioSource> audioTrack;
  KTRAudioType audioType = KTRAudioType::sfx;
  bool isLoop = false;
  bool playOnUnpause = false;
  std::shared_ptr<AudioClip> clipDelay;
  bool loopDelay = false;

  static void DeclareMessages(MessageTable::Builder<KTRAudioTransmitter>& m) {
    m.Add("OnScenePause", &KTRAudioTransmitter::OnScenePause);
  }

  void setClip(std::shared_ptr<AudioClip> newClip, bool loopClip);
  void setAudioType(KTRAudioType newAudioType) { audioType = newAudioType; }
  void PlayClip(std::shared_ptr<AudioClip> newClip, bool loopClip, float timeDelay = 0.0f);
  void Play(float timeDelay = 0.0f);
  void Stop();
  void OnVolumeUpdate();
  void OnScenePause(bool state);
  bool getIsPlaying() const;

 protected:
  void Awake() override;

 private:
  Routine PlayDelay(float timeDelay);
};

}  // namespace lm
