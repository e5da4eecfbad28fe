#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "content/ScoreClipLoader.h"
#include "content/SoundLibrary.h"
#include "engine/audio/AudioClip.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

// A sound made ahead on another thread is the score's own clip, kept for the run.
TEST(SoundLibraryTest, APreparedSoundIsItsScoresClipAndKept) {
  for (const char* name : {"win", "slider"}) {
    SCOPED_TRACE(name);
    SoundLibrary::Prepare(name);
    SoundLibrary::Prepare(name);  // once is enough
    const std::shared_ptr<AudioClip> clip = SoundLibrary::Get(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(SoundLibrary::Get(name), clip);
    const auto direct = ScoreClipLoader::Load(std::string("assets/audio/") + name + ".score");
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(clip->name(), direct->name());
    EXPECT_TRUE(std::equal(clip->data().begin(), clip->data().end(), direct->data().begin(),
                           direct->data().end()));
  }
}

TEST(SoundLibraryTest, AMissingSoundIsNoneAndLoggedEachTimeItIsAskedFor) {
  test::LogCapture log;
  SoundLibrary::Prepare("no such sound");
  EXPECT_EQ(SoundLibrary::Get("no such sound"), nullptr);
  EXPECT_EQ(log.Count(LogType::Error, "Missing sound assets/audio/no such sound.score"), 2);
}

}  // namespace
}  // namespace lm
