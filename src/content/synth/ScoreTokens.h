#pragma once

#include <optional>
#include <string_view>

namespace lm {

// The small words of a score, read the same way on every machine (no locale).

// "0.25", "-3", "1e-2".
std::optional<double> ParseNumber(std::string_view text);
// A number or a fraction of two: "0.5", "1/3", "3/2".
std::optional<double> ParseLength(std::string_view text);
// A note name in Hz: letter, optional "#" or "b", octave ("A4" = 440, "C4" = middle C, "Bb2").
std::optional<double> NoteFrequency(std::string_view text);

}  // namespace lm
