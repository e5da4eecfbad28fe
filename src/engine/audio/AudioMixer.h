#pragma once

#include <memory>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/object/Ref.h"

namespace lm {

class AudioOutput;
class AudioSource;

// Mixes the playing sources at the end of every frame. With an output (the audio device) it
// mixes what the device asks for; without one it runs on the engine's clock, advancing by the
// frame's unscaled time, so headless runs hear nothing but see clips end on simulated time.
class AudioMixer : public EngineSystem {
 public:
  static constexpr int kClockSampleRate = 48000;
  static constexpr int kDefaultMaxVoices = 32;

  AudioMixer();
  ~AudioMixer() override;

  // Hands the sound to `output` from the next frame on; none goes back to the engine's clock.
  void SetOutput(std::unique_ptr<AudioOutput> output);
  AudioOutput* output() const { return output_.get(); }
  int sampleRate() const;

  // How many sources are heard at once; the rest advance silently, lowest priority first.
  void SetMaxVoices(int voices);

  void EndFrame() override;

  // Called by a source that starts playing.
  void Enlist(AudioSource& source);

 private:
  int FramesForThisFrame();
  void Mix(int frames);

  std::unique_ptr<AudioOutput> output_;
  std::vector<Ref<AudioSource>> sources_;
  std::vector<AudioSource*> playing_;
  std::vector<float> mix_;
  double clockFrames_ = 0.0;  // fraction of a frame carried over between frames
  int maxVoices_ = kDefaultMaxVoices;
};

}  // namespace lm
