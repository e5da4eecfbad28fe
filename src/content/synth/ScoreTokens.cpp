#include "content/synth/ScoreTokens.h"

#include <charconv>
#include <cmath>

#include "engine/core/NumberText.h"

namespace lm {

std::optional<double> ParseNumber(std::string_view text) {
  const std::optional<double> value = NumberText::ParseDouble(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<double> ParseLength(std::string_view text) {
  const size_t slash = text.find('/');
  if (slash == std::string_view::npos) return ParseNumber(text);
  const auto top = ParseNumber(text.substr(0, slash));
  const auto bottom = ParseNumber(text.substr(slash + 1));
  if (!top || !bottom || *bottom == 0.0) return std::nullopt;
  return *top / *bottom;
}

std::optional<double> NoteFrequency(std::string_view text) {
  if (text.size() < 2) return std::nullopt;
  // Semitones of C D E F G A B above C.
  static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};
  const char letter = text[0];
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kSteps[letter - 'A'];
  size_t i = 1;
  if (text[i] == '#' || text[i] == 'b') {
    semitone += text[i] == '#' ? 1 : -1;
    ++i;
  }
  int octave = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data() + i, end, octave);
  if (ec != std::errc() || ptr != end || octave < 0 || octave > 9) return std::nullopt;
  const int fromA4 = (octave - 4) * 12 + semitone - 9;
  return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

}  // namespace lm
