#include <gtest/gtest.h>

#include <string>

#include "content/synth/ScoreError.h"
#include "content/synth/ScoreReader.h"

namespace lm {
namespace {

TEST(ScoreReaderTest, PartsPlaceNotesChordsRestsAndRepeatsOnTheBeat) {
  const Score score = ScoreReader::Read(
      "tempo 90   # slow\n"
      "meter 3\n"
      "loop 4\n"
      "instrument drum kick pitch=G1 volume=0.25\n"
      "instrument keys bell\n"
      "part keys at 2 repeat 2\n"
      "  C4+E4:1 | r:1/2\n"
      "  Bb3:1/2@0.5 # a comment\n"
      "part drum\n"
      "#a comment\n"
      "  x:2 F#2:1\n");
  EXPECT_DOUBLE_EQ(score.tempo, 90.0);
  EXPECT_EQ(score.beatsPerBar, 3);
  EXPECT_DOUBLE_EQ(score.loopBeats(), 12.0);
  ASSERT_EQ(score.instrumentNames, (std::vector<std::string>{"drum", "keys"}));
  EXPECT_FLOAT_EQ(score.instruments[0].volume, 0.25f);
  EXPECT_NEAR(score.instruments[0].pitch, 49.0, 0.01);

  struct Expected {
    int instrument;
    double start, beats, hz;
    float velocity;
  };
  const Expected expected[] = {
      {1, 2.0, 1.0, 261.626, 1.0f}, {1, 2.0, 1.0, 329.628, 1.0f}, {1, 3.5, 0.5, 233.082, 0.5f},
      {1, 4.0, 1.0, 261.626, 1.0f}, {1, 4.0, 1.0, 329.628, 1.0f}, {1, 5.5, 0.5, 233.082, 0.5f},
      {0, 0.0, 2.0, 49.0, 1.0f},    {0, 2.0, 1.0, 92.499, 1.0f},
  };
  ASSERT_EQ(score.notes.size(), std::size(expected));
  for (size_t i = 0; i < score.notes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(score.notes[i].instrument, expected[i].instrument);
    EXPECT_DOUBLE_EQ(score.notes[i].start, expected[i].start);
    EXPECT_DOUBLE_EQ(score.notes[i].beats, expected[i].beats);
    EXPECT_NEAR(score.notes[i].frequency, expected[i].hz, 0.01);
    EXPECT_FLOAT_EQ(score.notes[i].velocity, expected[i].velocity);
  }
}

TEST(ScoreReaderTest, ABadLineIsReportedWithItsNumber) {
  struct Case {
    const char* text;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"tempo 120\nvolume 3\n", 2, "unknown word \"volume\""},
      {"tempo fast\n", 1, "\"fast\" is not a number"},
      {"tempo 120 140\n", 1, "\"tempo\" takes 1 value"},
      {"instrument a\n", 1, "needs a name and a preset"},
      {"instrument a flute\n", 1, "unknown preset \"flute\""},
      {"instrument a bell\ninstrument a lead\n", 2, "\"a\" is defined twice"},
      {"instrument a bell cutoff=loud\n", 1, "bad setting \"cutoff=loud\""},
      {"instrument a bell volume=2\n", 1, "bad setting \"volume=2\""},
      {"instrument a bell shine=1\n", 1, "bad setting \"shine=1\""},
      {"part a\n", 1, "unknown instrument \"a\""},
      {"instrument a bell\npart a from 2\n", 2, "unknown part setting \"from\""},
      {"instrument a bell\npart a\n  C4:1 H4:1\n", 3, "unknown note \"H4\""},
      {"instrument a bell\npart a\n  C4\n", 3, "\"C4\" needs a length"},
      {"instrument a bell\npart a\n  C4:1/0\n", 3, "bad length"},
      {"instrument a bell\npart a\n  C4:-1\n", 3, "bad length"},
      {"instrument a bell\npart a\n  C4:1@2\n", 3, "not a number from 0 to 1"},
      {"loop 1\ninstrument a bell\npart a\n  C4:2\n  D4:2 E4:1\n", 5,
       "a note starts after the end of the loop"},
      {"tempo 120\ninstrument a bell\n", 3, "the score has no notes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ScoreReader::Read(c.text);
      ADD_FAILURE() << "no error";
    } catch (const ScoreError& e) {
      EXPECT_EQ(e.line(), c.line);
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).rfind("line " + std::to_string(c.line) + ": ", 0), 0u);
    }
  }
}

}  // namespace
}  // namespace lm
