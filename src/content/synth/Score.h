#pragma once

#include <string>
#include <vector>

#include "content/synth/Instrument.h"

namespace lm {

// One note of a score, in beats.
struct ScoreNote {
  int instrument = 0;  // index into Score::instruments
  double start = 0.0;  // beat
  double beats = 1.0;
  double frequency = 440.0;  // Hz
  float velocity = 1.0f;
};

// A piece to synthesise: tempo, instruments and notes. A loop is exactly `loopBars` bars
// long and sound ringing past its end is heard at its start; any other piece ends when its
// last sound has died away.
struct Score {
  double tempo = 120.0;  // beats per minute
  int beatsPerBar = 4;
  int loopBars = 0;  // 0: not a loop
  double gainDb = 0.0;
  std::vector<std::string> instrumentNames;
  std::vector<Instrument> instruments;
  std::vector<ScoreNote> notes;

  bool isLoop() const { return loopBars > 0; }
  double beatSeconds() const { return 60.0 / tempo; }
  double loopBeats() const { return static_cast<double>(loopBars) * beatsPerBar; }
};

}  // namespace lm
