#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace lm {

// Reads decimal numbers the same way on every platform and in every locale: the form that
// std::from_chars reads ("-1.5", ".5", "2e-3", "inf", "nan"; no '+', no space, no hex), rounded
// to the nearest value. A number too large for the type, or so small that it would round to zero,
// is no number. The one reader of floating-point text, since some standard libraries (the
// browser build's) have no floating-point from_chars; tools/check-portable refuses any other.
class NumberText {
 public:
  template <typename T>
  struct Read {
    T value;
    size_t length;  // of the number's text at the start
  };

  // The number at the start of `text` and how long its text is; none when no number starts there.
  static std::optional<Read<double>> ReadDouble(std::string_view text);
  static std::optional<Read<float>> ReadFloat(std::string_view text);
  // The whole text as one number; none when anything else is in it.
  static std::optional<double> ParseDouble(std::string_view text);
  static std::optional<float> ParseFloat(std::string_view text);
};

}  // namespace lm
