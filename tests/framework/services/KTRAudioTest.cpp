#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "framework/services/Global.h"
#include "framework/services/KTRAudioTransmitter.h"
#include "framework/services/KTRGameSettings.h"
#include "framework/services/KTRMusicManager.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

std::shared_ptr<AudioClip> Clip(const char* name, double seconds = 10.0) {
  return AudioClip::Create(name, 1, 8000,
                           std::vector<float>(static_cast<size_t>(seconds * 8000), 0.1f));
}

class KTRAudioTest : public test::EngineTest {
 protected:
  KTRAudioTest() {
    Global::KTRPersistentDataPath = dataDir().string();
    settings = CreateGameObject("settings")->AddComponent<KTRGameSettings>();
    Global::gameSettings = settings;
  }

  KTRAudioTransmitter* Emitter(KTRAudioType type = KTRAudioType::sfx) {
    SpawnBatch batch;
    GameObject* o = CreateGameObject("emitter");
    auto* source = o->AddComponent<AudioSource>();
    auto* e = o->AddComponent<KTRAudioTransmitter>();
    e->audioTrack = source;
    e->audioType = type;
    return e;
  }

  KTRMusicManager* Music(int tracks) {
    GameObject* o = CreateGameObject("music");
    for (int i = 0; i < tracks; ++i)
      o->AddComponent<AudioSource>();
    auto* m = o->AddComponent<KTRMusicManager>();
    m->gameSettings = settings;
    m->musicClips = {a, b, c, d};
    m->setupTracks();
    settings->musicManager = m;
    return m;
  }

  KTRGameSettings* settings;
  std::shared_ptr<AudioClip> a = Clip("a"), b = Clip("b"), c = Clip("c"), d = Clip("d");
};

TEST_F(KTRAudioTest, EmittersTakeTheirVolumeAndMusicOnesTheHighestPriority) {
  settings->volumeSFX = 0.3f;
  settings->volumeMusic = 0.6f;
  KTRAudioTransmitter* sfx = Emitter();
  KTRAudioTransmitter* music = Emitter(KTRAudioType::music);
  EXPECT_FLOAT_EQ(sfx->audioTrack->volume, 0.3f);
  EXPECT_FLOAT_EQ(music->audioTrack->volume, 0.6f);
  EXPECT_EQ(music->audioTrack->priority, AudioSource::kHighestPriority);
  settings->SetSFXVolume(0.1f);
  EXPECT_FLOAT_EQ(sfx->audioTrack->volume, 0.1f);
}

// Clips made elsewhere: their making starts only once the first frame is drawn, and the tracks'
// set-up takes each of them into the list once.
TEST_F(KTRAudioTest, ComingClipsArePreparedAfterTheFirstFrameAndTakenOnce) {
  GameObject* o = CreateGameObject("music");
  o->AddComponent<AudioSource>();
  auto* m = o->AddComponent<KTRMusicManager>();
  int prepared = 0;
  int taken = 0;
  m->prepareClips = [&] { ++prepared; };
  m->comingClips = {[&] {
                      ++taken;
                      return a;
                    },
                    [&] { return std::shared_ptr<AudioClip>(); }};
  Step();
  EXPECT_EQ(prepared, 0) << "not while the first frame is made";
  Step(3);
  EXPECT_EQ(prepared, 1);
  m->setupTracks();
  m->setupTracks();
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(m->musicClips, std::vector<std::shared_ptr<AudioClip>>{a})
      << "a clip of none is left out";
  EXPECT_TRUE(m->playMusicClip(a, true, 0.0f));
}

TEST_F(KTRAudioTest, DelayedPlayRestartsItsWaitAndAnImmediatePlayCancelsIt) {
  KTRAudioTransmitter* e = Emitter();
  e->setClip(a, false);
  e->Play(0.5f);
  StepSeconds(0.4);
  EXPECT_FALSE(e->getIsPlaying());
  e->Play(0.5f);
  StepSeconds(0.4);
  EXPECT_FALSE(e->getIsPlaying()) << "the second call restarted the wait";
  StepSeconds(0.15);
  EXPECT_TRUE(e->getIsPlaying());

  e->Stop();
  e->Play(0.5f);
  e->Play();
  EXPECT_TRUE(e->getIsPlaying());
  e->Stop();
  StepSeconds(0.6);
  EXPECT_FALSE(e->getIsPlaying()) << "the immediate play cancelled the delayed one";
}

TEST_F(KTRAudioTest, AStoppedDelayedClipIsAppliedByTheNextDelayedPlay) {
  KTRAudioTransmitter* e = Emitter();
  e->PlayClip(b, false, 2.0f);
  e->Stop();
  StepSeconds(2.5);
  EXPECT_FALSE(e->getIsPlaying());
  EXPECT_NE(e->audioTrack->clip(), b);
  e->Play(1.0f);
  StepSeconds(1.05);
  EXPECT_TRUE(e->getIsPlaying());
  EXPECT_EQ(e->audioTrack->clip(), b);
  EXPECT_EQ(e->clipDelay, nullptr);
}

TEST_F(KTRAudioTest, ScenePauseHoldsAPlayingEmitterAndResumesIt) {
  KTRAudioTransmitter* e = Emitter();
  e->PlayClip(a, true);
  SendMessage(e->gameObject(), "OnScenePause", true, Receiver::NotRequired);
  EXPECT_FALSE(e->getIsPlaying());
  EXPECT_TRUE(e->playOnUnpause);
  SendMessage(e->gameObject(), "OnScenePause", false, Receiver::NotRequired);
  EXPECT_TRUE(e->getIsPlaying());
}

TEST_F(KTRAudioTest, ThreeBusyTracksRefuseAFourthAndAPausedTrackCountsAsFree) {
  KTRMusicManager* m = Music(3);
  EXPECT_TRUE(m->playMusicClip(a, true, 0));
  EXPECT_FALSE(m->playMusicClip(a, true, 0)) << "already playing";
  EXPECT_TRUE(m->playMusicClip(b, true, 0));
  EXPECT_TRUE(m->playMusicClip(c, true, 0));
  EXPECT_FALSE(m->playMusicClip(d, true, 0));
  EXPECT_FALSE(m->playMusicClip(Clip("stranger"), true, 0));
  EXPECT_TRUE(m->stopMusicClip(b, 0, true));
  EXPECT_FALSE(m->getIsClipPlaying(b));
  EXPECT_TRUE(m->playMusicClip(d, true, 0));
  EXPECT_EQ(m->audioTracks[1]->clip(), d);
  EXPECT_FALSE(m->stopMusicClip(b, 0, false)) << "b is not playing any more";
}

TEST_F(KTRAudioTest, FadesRunOnGameTimeAndTurnAround) {
  settings->volumeMusic = 0.8f;
  KTRMusicManager* m = Music(2);
  ASSERT_TRUE(m->playMusicClip(a, true, 1.0f));
  AudioSource& track = *m->audioTracks[0];
  EXPECT_EQ(track.volume, 0.0f);
  StepSeconds(0.5);
  EXPECT_NEAR(track.volume, 0.4f, 0.02f);
  Time::SetTimeScale(0.0f);
  Step(30);
  EXPECT_NEAR(track.volume, 0.4f, 0.02f) << "a fade stands still at time scale 0";
  Time::SetTimeScale(1.0f);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(track.volume, 0.8f);
  EXPECT_FALSE(m->isFading);

  ASSERT_TRUE(m->stopMusicClip(a, 1.0f, false));
  StepSeconds(0.25);
  const float reached = track.volume;
  EXPECT_NEAR(reached, 0.6f, 0.02f);
  EXPECT_TRUE(m->playMusicClip(a, true, 2.0f)) << "a fading-out clip turns into a fade-in";
  Step();
  EXPECT_GT(track.volume, reached);
  settings->SetMusicVolume(0.5f);
  EXPECT_GT(track.volume, 0.5f) << "the fading track is left to the fade";
  Step();
  EXPECT_FLOAT_EQ(track.volume, 0.5f) << "the fade's ceiling follows the new volume";
  EXPECT_TRUE(track.isPlaying());

  ASSERT_TRUE(m->stopMusicClip(a, 0.1f, true));
  StepSeconds(0.2);
  EXPECT_TRUE(track.isPaused());
  EXPECT_EQ(track.clip(), a) << "a paused fade-out keeps its clip";
  m->stopAllMusic(0);
  EXPECT_TRUE(m->playMusicClip(b, false, 0.0f));
  m->stopAllMusic(0);
  EXPECT_EQ(m->audioTracks[0]->clip(), nullptr);
}

TEST_F(KTRAudioTest, AFadeInAtMusicVolumeZeroEndsAtOnceAndKeepsPlaying) {
  settings->volumeMusic = 0.0f;
  KTRMusicManager* m = Music(1);
  ASSERT_TRUE(m->playMusicClip(a, true, 1.0f));
  Step();
  EXPECT_FALSE(m->isFading);
  EXPECT_EQ(m->audioTracks[0]->volume, 0.0f);
  EXPECT_TRUE(m->audioTracks[0]->isPlaying());
}

}  // namespace
}  // namespace lm
