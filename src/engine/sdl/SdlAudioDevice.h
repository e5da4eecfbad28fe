#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioOutput.h"

namespace lm {

class Engine;

// The system's audio device through SDL, fed from the main thread with queued audio (no
// callback thread of ours). Where there is no sound device, SDL's "dummy" driver takes the
// sound and the game goes on.
class SdlAudioDevice : public AudioOutput {
 public:
  static constexpr int kSampleRate = 48000;

  // Opens the device and gives it to the engine's mixer; the one call a windowed game makes.
  // Returns false, after logging a warning, if not even the "dummy" driver opens; the game
  // then runs on the engine's clock without sound.
  static bool Attach(Engine& engine);
  // The device of the system's default driver, else of the "dummy" driver; none if both fail.
  static std::unique_ptr<SdlAudioDevice> Open();

  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  const std::string& driverName() const { return driver_; }
  int sampleRate() const override { return rate_; }
  int FramesWanted() override;
  void Submit(std::span<const float> frames) override;

 private:
  SdlAudioDevice(uint32_t device, int rate, int leadFrames, std::string driver);
  static std::unique_ptr<SdlAudioDevice> OpenWithDriver(const char* driver, std::string& error);

  uint32_t device_;
  int rate_;
  int leadFrames_;  // how far ahead of the device the mix is kept
  std::string driver_;
};

}  // namespace lm
