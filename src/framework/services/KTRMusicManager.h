#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace lm {

class AudioClip;
class AudioSource;
class KTRGameSettings;

// The game's music player: plays clips of its fixed list on its tracks (the audio sources on
// its own object), fades tracks in and out on game time, and keeps every track that is not
// fading at the music volume.
class KTRMusicManager : public Component {
  LM_COMPONENT(KTRMusicManager, Component)

 public:
  Ref<KTRGameSettings> gameSettings;
  std::vector<std::shared_ptr<AudioClip>> musicClips;
  // Clips still being made when the manager is built: setupTracks adds each that comes (waiting
  // for it if need be) to `musicClips`, once.
  std::vector<std::function<std::shared_ptr<AudioClip>()>> comingClips;
  // Starts the work that makes those clips: run once, by the first Update after the first frame
  // was drawn, so that the first picture (the studio's splash) shares the machine with nothing.
  std::function<void()> prepareClips;
  std::vector<Ref<AudioSource>> audioTracks;
  std::vector<bool> usePauses;
  std::vector<int32_t> fadeDirection;
  std::vector<float> fadeTimes;
  bool isFading = false;

  static void DeclareMessages(MessageTable::Builder<KTRMusicManager>& m) {
    m.Add("OnScenePause", &KTRMusicManager::OnScenePause);
  }

  void setupTracks();
  void OnVolumeUpdate();
  bool playMusicClip(const std::shared_ptr<AudioClip>& clip, bool isLoop, float fadeInTime);
  bool stopMusicClip(const std::shared_ptr<AudioClip>& clip, float fadeOutTime, bool usePause);
  void stopAllMusic(float fadeOutTime);
  bool getIsClipPlaying(const std::shared_ptr<AudioClip>& clip) const;
  // Music goes on through a scene pause.
  void OnScenePause(bool) {}

 protected:
  void Start() override;
  void Update() override;

 private:
  int ClipIndex(const std::shared_ptr<AudioClip>& clip) const;
  int TrackByClip(const std::shared_ptr<AudioClip>& clip) const;
  int OpenTrack() const;
  float MusicVolume() const;
  void FadeStep();

  int startFrame_ = 0;
};

}  // namespace lm
