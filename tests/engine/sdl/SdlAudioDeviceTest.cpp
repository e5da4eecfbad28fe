#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

class SdlAudioDeviceTest : public test::EngineTest {
 protected:
  ~SdlAudioDeviceTest() override { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
};

TEST_F(SdlAudioDeviceTest, WithoutASoundDeviceTheDummyDriverPlaysAtTheDevicesPace) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "SDL's dummy driver plays on a thread, and the browser build has no threads";
#endif
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
  ASSERT_TRUE(SdlAudioDevice::Attach(engine()));
  auto* device = dynamic_cast<SdlAudioDevice*>(engine().GetSystem<AudioMixer>()->output());
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->driverName(), "dummy");
  EXPECT_EQ(log_.Count(LogType::Warning, "No sound device"), 1);

  auto* source = CreateGameObject("speaker")->AddComponent<AudioSource>();
  source->SetClip(AudioClip::Create("tone", 1, 48000, std::vector<float>(48000, 0.1f)));
  source->Play();
  // A frame of no time still fills the device's queue: the device, not the frame, sets the pace.
  engine().RunFrame(0.0);
  EXPECT_GT(source->time(), 0.04f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_LT(device->FramesWanted(), 48000 / 10);
}

}  // namespace
}  // namespace lm
