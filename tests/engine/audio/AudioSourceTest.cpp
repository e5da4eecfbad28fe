#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

// A device that asks for a fixed number of frames each frame and keeps what it is given.
class CaptureOutput : public AudioOutput {
 public:
  static constexpr int kFramesPerCall = 480;
  std::vector<float> received;
  int sampleRate() const override { return 48000; }
  int FramesWanted() override { return kFramesPerCall; }
  void Submit(std::span<const float> frames) override {
    received.assign(frames.begin(), frames.end());
  }
};

std::shared_ptr<AudioClip> ConstantClip(double seconds, float value = 0.5f, int rate = 48000,
                                        int channels = 1) {
  const auto frames = static_cast<size_t>(seconds * rate);
  return AudioClip::Create("constant", channels, rate,
                           std::vector<float>(frames * static_cast<size_t>(channels), value));
}

class AudioSourceTest : public test::EngineTest {
 protected:
  AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, const char* name = "speaker") {
    auto* source = CreateGameObject(name)->AddComponent<AudioSource>();
    source->SetClip(std::move(clip));
    return source;
  }
  CaptureOutput& Capture() {
    auto output = std::make_unique<CaptureOutput>();
    CaptureOutput& raw = *output;
    engine().GetSystem<AudioMixer>()->SetOutput(std::move(output));
    return raw;
  }
};

TEST_F(AudioSourceTest, AOneSecondClipStopsAfterOneSecondOfSimulatedTimeAtAnySampleRate) {
  for (const int rate : {48000, 44100, 22050}) {
    SCOPED_TRACE(rate);
    AudioSource* source = MakeSource(ConstantClip(1.0, 0.5f, rate));
    source->Play();
    Step(59);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 59.0 / 60.0, 1e-3);
    Step(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
  }
}

TEST_F(AudioSourceTest, APausedSourceDoesNotAdvanceAndResumesWhereItWas) {
  AudioSource* source = MakeSource(ConstantClip(1.0));
  source->Play();
  Step(30);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  Step(120);
  EXPECT_NEAR(source->time(), 0.5, 1e-3);
  source->UnPause();
  Step(29);
  EXPECT_TRUE(source->isPlaying());
  Step(1);
  EXPECT_FALSE(source->isPlaying());
  // UnPause of a stopped source does not start it.
  source->UnPause();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAroundAndKeepsPlaying) {
  AudioSource* source = MakeSource(ConstantClip(1.0));
  source->loop = true;
  source->Play();
  Step(150);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5, 1e-3);
  source->loop = false;
  Step(29);
  EXPECT_TRUE(source->isPlaying());
  Step(1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ADelayedPlayWaitsBeforeTheClipStarts) {
  AudioSource* source = MakeSource(ConstantClip(1.0));
  source->PlayDelayed(0.5f);
  Step(30);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  Step(59);
  EXPECT_TRUE(source->isPlaying());
  Step(1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlaybackFollowsUnscaledTimeSoAPausedGameStillHearsItsSounds) {
  AudioSource* source = MakeSource(ConstantClip(1.0));
  source->Play();
  Time::SetTimeScale(0.0f);
  Step(60);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumeScalesTheMixWithinZeroToOne) {
  CaptureOutput& out = Capture();
  AudioSource* source = MakeSource(ConstantClip(1.0, 0.5f));
  struct Case {
    float volume;
    float heard;
  };
  for (const Case c : {Case{1.0f, 0.5f}, Case{0.25f, 0.125f}, Case{0.0f, 0.0f}, Case{3.0f, 0.5f},
                       Case{-1.0f, 0.0f}}) {
    SCOPED_TRACE(c.volume);
    source->volume = c.volume;
    source->Play();
    Step();
    ASSERT_EQ(out.received.size(), 2u * CaptureOutput::kFramesPerCall);
    // A mono clip reaches both channels.
    EXPECT_FLOAT_EQ(*std::min_element(out.received.begin(), out.received.end()), c.heard);
    EXPECT_FLOAT_EQ(*std::max_element(out.received.begin(), out.received.end()), c.heard);
  }
}

TEST_F(AudioSourceTest, SourcesAddUpAndTheMixIsHeldWithinFullScale) {
  CaptureOutput& out = Capture();
  std::vector<float> lr(96000);
  for (size_t i = 0; i < lr.size(); ++i)
    lr[i] = i % 2 == 0 ? 0.75f : -0.25f;
  const auto stereo = AudioClip::Create("stereo", 2, 48000, lr);
  MakeSource(stereo, "a")->Play();
  MakeSource(stereo, "b")->Play();
  Step();
  EXPECT_FLOAT_EQ(out.received[0], 1.0f);   // 1.5, held at full scale
  EXPECT_FLOAT_EQ(out.received[1], -0.5f);  // right channel kept apart
}

TEST_F(AudioSourceTest, WithTooFewVoicesTheLowPrioritySourceAdvancesUnheard) {
  CaptureOutput& out = Capture();
  engine().GetSystem<AudioMixer>()->SetMaxVoices(1);
  AudioSource* music = MakeSource(ConstantClip(1.0, 0.25f), "music");
  AudioSource* chatter = MakeSource(ConstantClip(1.0, 0.5f), "chatter");
  chatter->priority = 200;
  music->priority = AudioSource::kHighestPriority;
  chatter->Play();
  music->Play();
  Step(3);
  EXPECT_FLOAT_EQ(*std::max_element(out.received.begin(), out.received.end()), 0.25f);
  EXPECT_FLOAT_EQ(chatter->time(), music->time());
  EXPECT_GT(chatter->time(), 0.0f);
}

TEST_F(AudioSourceTest, ASourceStopsWhenItsObjectIsDeactivatedDisabledOrDestroyed) {
  CaptureOutput& out = Capture();
  AudioSource* source = MakeSource(ConstantClip(5.0));

  source->Play();
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(log_.Count(LogType::Warning, "Can't play an audio source on \"speaker\""), 1);

  source->gameObject().SetActive(true);
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());

  source->SetEnabled(true);
  source->Play();
  Step();
  EXPECT_FLOAT_EQ(out.received[0], 0.5f);
  Destroy(&source->gameObject());
  Step(2);
  EXPECT_FLOAT_EQ(*std::max_element(out.received.begin(), out.received.end()), 0.0f);
}

TEST_F(AudioSourceTest, ANewClipStopsTheSourceAndACopyStartsStopped) {
  AudioSource* source = MakeSource(ConstantClip(1.0));
  source->volume = 0.3f;
  source->loop = true;
  source->Play();
  Step(10);
  AudioSource* copy = Instantiate(*source);
  EXPECT_FALSE(copy->isPlaying());
  EXPECT_EQ(copy->clip(), source->clip());
  EXPECT_FLOAT_EQ(copy->volume, 0.3f);
  EXPECT_TRUE(copy->loop);

  source->SetClip(source->clip());
  EXPECT_TRUE(source->isPlaying());
  source->SetClip(ConstantClip(2.0));
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

}  // namespace
}  // namespace lm
