#include "content/synth/ScoreReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/synth/ScoreError.h"
#include "content/synth/ScoreTokens.h"

namespace lm {
namespace {

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
      ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r')
      ++j;
    if (j > i) words.push_back(line.substr(i, j - i));
    i = j;
  }
  return words;
}

// A comment starts with a "#" at the start of a word (inside a word it is a sharp: "F#4").
std::string_view WithoutComment(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
      return line.substr(0, i);
    }
  }
  return line;
}

// The part being read: its notes relative to its start, until the next directive.
struct OpenPart {
  int instrument = -1;
  double at = 0.0;
  int repeat = 1;
  double length = 0.0;
  std::vector<ScoreNote> notes;
  std::vector<int> lines;
};

class Reader {
 public:
  Score Read(std::string_view text) {
    int number = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
      const size_t end = std::min(text.find('\n', pos), text.size());
      std::string_view line = text.substr(pos, end - pos);
      line = WithoutComment(line);
      line_ = ++number;
      ReadLine(Words(line));
      pos = end + 1;
    }
    ClosePart();
    if (score_.notes.empty()) throw ScoreError(line_, "the score has no notes");
    for (size_t i = 0; i < score_.notes.size(); ++i) {
      if (score_.isLoop() && score_.notes[i].start >= score_.loopBeats() - 1e-9) {
        throw ScoreError(noteLines_[i], "a note starts after the end of the loop");
      }
    }
    return std::move(score_);
  }

 private:
  [[noreturn]] void Fail(const std::string& message) const { throw ScoreError(line_, message); }

  double Number(std::string_view word, double low, double high) const {
    const auto v = ParseNumber(word);
    if (!v || *v < low || *v > high) {
      Fail(fmt::format("\"{}\" is not a number from {} to {}", word, low, high));
    }
    return *v;
  }
  void Expect(const std::vector<std::string_view>& w, size_t count) const {
    if (w.size() != count) Fail(fmt::format("\"{}\" takes {} value(s)", w[0], count - 1));
  }

  void ReadLine(const std::vector<std::string_view>& w) {
    if (w.empty()) return;
    const std::string_view word = w[0];
    if (word == "tempo") {
      Expect(w, 2);
      score_.tempo = Number(w[1], 20, 400);
    } else if (word == "meter") {
      Expect(w, 2);
      score_.beatsPerBar = static_cast<int>(Number(w[1], 1, 16));
    } else if (word == "loop") {
      Expect(w, 2);
      score_.loopBars = static_cast<int>(Number(w[1], 1, 256));
    } else if (word == "gain") {
      Expect(w, 2);
      score_.gainDb = Number(w[1], -60, 12);
    } else if (word == "instrument") {
      ReadInstrument(w);
    } else if (word == "part") {
      ReadPart(w);
    } else if (part_.instrument >= 0) {
      for (const std::string_view event : w)
        ReadEvent(event);
    } else {
      Fail("unknown word \"" + std::string(word) + "\"");
    }
  }

  void ReadInstrument(const std::vector<std::string_view>& w) {
    ClosePart();
    if (w.size() < 3) Fail("an instrument needs a name and a preset");
    const std::string name(w[1]);
    const auto& names = score_.instrumentNames;
    if (std::find(names.begin(), names.end(), name) != names.end()) {
      Fail("instrument \"" + name + "\" is defined twice");
    }
    auto instrument = Instrument::Preset(w[2]);
    if (!instrument) Fail("unknown preset \"" + std::string(w[2]) + "\"");
    for (size_t i = 3; i < w.size(); ++i) {
      const size_t eq = w[i].find('=');
      if (eq == std::string_view::npos ||
          !instrument->Set(w[i].substr(0, eq), w[i].substr(eq + 1))) {
        Fail("bad setting \"" + std::string(w[i]) + "\"");
      }
    }
    score_.instrumentNames.push_back(name);
    score_.instruments.push_back(*instrument);
  }

  void ReadPart(const std::vector<std::string_view>& w) {
    ClosePart();
    if (w.size() < 2) Fail("a part needs an instrument");
    const auto& names = score_.instrumentNames;
    const auto it = std::find(names.begin(), names.end(), w[1]);
    if (it == names.end()) Fail("unknown instrument \"" + std::string(w[1]) + "\"");
    part_.instrument = static_cast<int>(it - names.begin());
    for (size_t i = 2; i < w.size(); i += 2) {
      if (i + 1 >= w.size()) Fail("\"" + std::string(w[i]) + "\" needs a value");
      if (w[i] == "at") {
        part_.at = Number(w[i + 1], 0, 4096);
      } else if (w[i] == "repeat") {
        part_.repeat = static_cast<int>(Number(w[i + 1], 1, 256));
      } else {
        Fail("unknown part setting \"" + std::string(w[i]) + "\"");
      }
    }
  }

  void ReadEvent(std::string_view event) {
    if (event == "|") return;
    const size_t colon = event.find(':');
    if (colon == std::string_view::npos) Fail("\"" + std::string(event) + "\" needs a length");
    std::string_view lengthText = event.substr(colon + 1);
    float velocity = 1.0f;
    if (const size_t at = lengthText.find('@'); at != std::string_view::npos) {
      velocity = static_cast<float>(Number(lengthText.substr(at + 1), 0, 1));
      lengthText = lengthText.substr(0, at);
    }
    const auto beats = ParseLength(lengthText);
    if (!beats || *beats <= 0.0 || *beats > 1024.0)
      Fail("bad length in \"" + std::string(event) + "\"");
    const std::string_view pitches = event.substr(0, colon);
    if (pitches != "r") {
      size_t pos = 0;
      while (pos <= pitches.size()) {
        const size_t plus = std::min(pitches.find('+', pos), pitches.size());
        AddNote(pitches.substr(pos, plus - pos), *beats, velocity);
        pos = plus + 1;
      }
    }
    part_.length += *beats;
  }

  void AddNote(std::string_view pitch, double beats, float velocity) {
    const Instrument& instrument = score_.instruments[static_cast<size_t>(part_.instrument)];
    const auto hz = pitch == "x" ? std::optional<double>(instrument.pitch) : NoteFrequency(pitch);
    if (!hz) Fail("unknown note \"" + std::string(pitch) + "\"");
    part_.notes.push_back({part_.instrument, part_.length, beats, *hz, velocity});
    part_.lines.push_back(line_);
  }

  void ClosePart() {
    for (int r = 0; r < part_.repeat; ++r) {
      for (size_t i = 0; i < part_.notes.size(); ++i) {
        ScoreNote note = part_.notes[i];
        note.start += part_.at + r * part_.length;
        score_.notes.push_back(note);
        noteLines_.push_back(part_.lines[i]);
      }
    }
    part_ = {};
  }

  Score score_;
  std::vector<int> noteLines_;  // the line of each note, for messages
  OpenPart part_;
  int line_ = 0;
};

}  // namespace

Score ScoreReader::Read(std::string_view text) {
  return Reader().Read(text);
}

}  // namespace lm
