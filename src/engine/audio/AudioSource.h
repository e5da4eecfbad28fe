#pragma once

#include <memory>

#include "engine/audio/AudioVoice.h"
#include "engine/object/Component.h"

namespace lm {

class AudioClip;

// Plays a clip through the engine's mixer. Playback runs on the mixer's clock: the audio
// device's in a window, the frames' unscaled time when headless. A source whose object is
// deactivated or destroyed, or that is disabled, stops.
class AudioSource : public Component {
  LM_COMPONENT(AudioSource, Component)

 public:
  static constexpr int kHighestPriority = 0;

  AudioSource() = default;
  // A copy takes the settings and the clip, not the playback: it starts stopped.
  AudioSource(const AudioSource& other);

  float volume = 1.0f;  // 0 to 1
  bool loop = false;
  // 0 (highest) to 256 (lowest): when more sources play than the mixer has voices, the ones
  // of lowest priority go on silently.
  int priority = 128;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A different clip stops the source and rewinds it.
  void SetClip(std::shared_ptr<AudioClip> clip);

  // Starts the clip from its beginning (a source without a clip stays stopped). Refused with a
  // warning on a source that is not active and enabled.
  void Play();
  // Starts the clip from its beginning after `seconds` of mixer time; isPlaying meanwhile.
  void PlayDelayed(float seconds);
  void Pause();
  void UnPause();
  void Stop();
  bool isPlaying() const { return voice_.state() == AudioVoice::State::Playing; }
  bool isPaused() const { return voice_.state() == AudioVoice::State::Paused; }

  // Playback position in seconds of the clip.
  float time() const;

 protected:
  void OnDisable() override;

 private:
  friend class AudioMixer;
  void Begin(double delaySeconds);
  void Enlist();

  std::shared_ptr<AudioClip> clip_;
  AudioVoice voice_;
  bool enlisted_ = false;  // in the mixer's list of sources to advance
};

}  // namespace lm
