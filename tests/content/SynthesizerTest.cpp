#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/ScoreClipLoader.h"
#include "content/synth/ScoreReader.h"
#include "content/synth/Synthesizer.h"
#include "engine/audio/AudioClip.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

struct Levels {
  double peak = 0.0;
  double mean = 0.0;
};

Levels Measure(const AudioClip& clip) {
  Levels l;
  for (const float v : clip.data()) {
    l.peak = std::max(l.peak, static_cast<double>(std::fabs(v)));
    l.mean += v;
  }
  l.mean /= static_cast<double>(clip.data().size());
  return l;
}

double Decibels(double level) {
  return 20.0 * std::log10(level);
}

// Zero crossings of the left channel per second, between `from` and `to` seconds.
double CrossingsPerSecond(const AudioClip& clip, double from, double to) {
  int crossings = 0;
  const int a = static_cast<int>(from * clip.frequency());
  const int b = static_cast<int>(to * clip.frequency());
  for (int i = a + 1; i < b; ++i) {
    if ((clip.Sample(i - 1, 0) < 0.0f) != (clip.Sample(i, 0) < 0.0f)) ++crossings;
  }
  return crossings / (to - from);
}

class SynthesizerTest : public test::EngineTest {};

TEST_F(SynthesizerTest, EveryGameScoreRendersToItsLengthAudibleUnclippedAndCentred) {
  struct Case {
    const char* name;
    double minSeconds, maxSeconds;
  };
  for (const Case c :
       {Case{"jingle", 2.0, 3.0}, Case{"music", 26.666, 26.667}, Case{"click", 0.03, 0.15},
        Case{"slider", 0.1, 0.4}, Case{"win", 2.0, 4.0}}) {
    SCOPED_TRACE(c.name);
    const auto clip = ScoreClipLoader::Load(std::string("assets/audio/") + c.name + ".score");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), Synthesizer::kSampleRate);
    EXPECT_GE(clip->length(), c.minSeconds);
    EXPECT_LE(clip->length(), c.maxSeconds);
    const Levels l = Measure(*clip);
    EXPECT_LT(Decibels(l.peak), -1.0);   // headroom: no clipping, room for other sounds
    EXPECT_GT(Decibels(l.peak), -12.0);  // and loud enough to be heard
    EXPECT_LT(std::fabs(l.mean), 0.001);
  }
  EXPECT_EQ(log_.Count(LogType::Error), 0);
}

TEST_F(SynthesizerTest, OneShotsStartAndEndInSilenceAndTheMusicLoopsWithoutASeam) {
  for (const char* name : {"jingle", "click", "slider", "win"}) {
    SCOPED_TRACE(name);
    const auto clip = ScoreClipLoader::Load(std::string("assets/audio/") + name + ".score");
    ASSERT_NE(clip, nullptr);
    const int last = clip->samples() - 1;
    for (int ch = 0; ch < 2; ++ch) {
      EXPECT_LT(std::fabs(clip->Sample(0, ch)), 0.005f);
      EXPECT_LT(std::fabs(clip->Sample(last, ch)), 0.005f);
    }
  }
  const auto music = ScoreClipLoader::Load("assets/audio/music.score");
  ASSERT_NE(music, nullptr);
  const int last = music->samples() - 1;
  for (int ch = 0; ch < 2; ++ch) {
    // The loop starts in the middle of sound, and its last frame runs into its first one.
    EXPECT_GT(std::fabs(music->Sample(0, ch)), 0.005f);
    EXPECT_LT(std::fabs(music->Sample(0, ch) - music->Sample(last, ch)), 0.01f);
  }
}

TEST_F(SynthesizerTest, ALoopCarriesWhatRingsPastItsEndOverToItsStart) {
  const std::string notes =
      "instrument ring bell release=1\n"
      "part ring\n"
      "  r:3 C5:1\n";
  const auto once = Synthesizer::Render(ScoreReader::Read("tempo 120\n" + notes), "once");
  const auto looped =
      Synthesizer::Render(ScoreReader::Read("tempo 120\nloop 1\n" + notes), "looped");
  ASSERT_EQ(looped->samples(), Synthesizer::kSampleRate * 2);  // one bar of four half seconds
  ASSERT_GT(once->samples(), looped->samples());
  float largest = 0.0f;
  for (int i = 0; i < looped->samples(); i += 97) {
    for (int ch = 0; ch < 2; ++ch) {
      const float expected = once->Sample(i, ch) + once->Sample(i + looped->samples(), ch);
      ASSERT_NEAR(looped->Sample(i, ch), expected, 1e-6f) << i;
      largest = std::max(largest, std::fabs(expected));
    }
  }
  EXPECT_GT(largest, 0.01f);  // the carried-over ring is really there
}

TEST_F(SynthesizerTest, EveryWaveSoundsAtTheNotesPitchWithoutDc) {
  for (const char* wave : {"sine", "triangle", "square", "pulse", "saw", "fm"}) {
    SCOPED_TRACE(wave);
    const auto clip = Synthesizer::Render(
        ScoreReader::Read(std::string("tempo 60\ninstrument t lead vibrato=0 cutoff=0 wave=") +
                          wave + " sustain=1 ratio=1 index=0.5\npart t\n  A3:2\n"),
        wave);
    // Two zero crossings a cycle; a clean wave crosses only there.
    EXPECT_NEAR(CrossingsPerSecond(*clip, 0.5, 1.5), 2 * 220.0, 4.0);
    EXPECT_LT(std::fabs(Measure(*clip).mean), 0.002);
  }
}

TEST_F(SynthesizerTest, AMissingOrBrokenScoreLogsAnErrorAndGivesNoClip) {
  EXPECT_EQ(ScoreClipLoader::Load(dataDir() / "nothing.score"), nullptr);
  EXPECT_EQ(log_.Count(LogType::Error, "Can't read the score"), 1);
  test::WriteFile(dataDir() / "broken.score",
                  "tempo 120\ninstrument a bell\npart a\n  C#4:1 Cx4:1\n");
  EXPECT_EQ(ScoreClipLoader::Load(dataDir() / "broken.score"), nullptr);
  EXPECT_EQ(log_.Count(LogType::Error, "is broken: line 4: unknown note \"Cx4\""), 1);
}

}  // namespace
}  // namespace lm
