#include "engine/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <tuple>
#include <type_traits>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Debug.h"

namespace lm {
namespace {

// The format record that SDL's device opening takes (what is asked for and what is granted).
template <class F>
struct FormatParameter;
template <class R, class... A>
struct FormatParameter<R (*)(A...)> {
  using type = std::remove_cv_t<std::remove_pointer_t<std::tuple_element_t<2, std::tuple<A...>>>>;
};
using DeviceFormat = FormatParameter<decltype(&SDL_OpenAudioDevice)>::type;

constexpr int kBytesPerFrame = 2 * static_cast<int>(sizeof(float));
constexpr int kDeviceBufferFrames = 1024;
// Mixing this far ahead rides out a slow frame; it is also the latency of a new sound.
constexpr double kLeadSeconds = 0.06;

}  // namespace

bool SdlAudioDevice::Attach(Engine& engine) {
  std::unique_ptr<SdlAudioDevice> device = Open();
  if (!device) return false;
  Debug::Log(fmt::format("Audio: {} Hz through the \"{}\" driver", device->sampleRate(),
                         device->driverName()));
  engine.GetSystem<AudioMixer>()->SetOutput(std::move(device));
  return true;
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
  std::string error;
  if (auto device = OpenWithDriver(nullptr, error)) return device;
  Debug::LogWarning(fmt::format("No sound device ({}); sound goes to the dummy driver", error));
  if (auto device = OpenWithDriver("dummy", error)) return device;
  Debug::LogWarning(fmt::format("The dummy audio driver failed too ({}); no sound", error));
  return nullptr;
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::OpenWithDriver(const char* driver,
                                                               std::string& error) {
  if (driver != nullptr) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  DeviceFormat want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kDeviceBufferFrames;
  DeviceFormat have{};
  // No allowed changes: SDL converts to whatever the hardware takes.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(id, 0);
  const int lead =
      std::max(2 * static_cast<int>(have.samples), static_cast<int>(kLeadSeconds * kSampleRate));
  const char* name = SDL_GetCurrentAudioDriver();
  return std::unique_ptr<SdlAudioDevice>(
      new SdlAudioDevice(id, kSampleRate, lead, name != nullptr ? name : "unknown"));
}

SdlAudioDevice::SdlAudioDevice(uint32_t device, int rate, int leadFrames, std::string driver)
    : device_(device), rate_(rate), leadFrames_(leadFrames), driver_(std::move(driver)) {}

SdlAudioDevice::~SdlAudioDevice() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioDevice::FramesWanted() {
  const int queued = static_cast<int>(SDL_GetQueuedAudioSize(device_)) / kBytesPerFrame;
  return std::max(leadFrames_ - queued, 0);
}

void SdlAudioDevice::Submit(std::span<const float> frames) {
  if (frames.empty()) return;
  if (SDL_QueueAudio(device_, frames.data(), static_cast<Uint32>(frames.size_bytes())) != 0) {
    Debug::LogWarning(fmt::format("Audio: the device took no sound ({})", SDL_GetError()));
  }
}

}  // namespace lm
