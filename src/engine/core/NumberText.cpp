#include "engine/core/NumberText.h"

#include <charconv>
#include <system_error>

#if !(defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L)
#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#endif

namespace lm {
namespace {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

template <typename T>
std::optional<NumberText::Read<T>> ReadNumber(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc()) return std::nullopt;
  return NumberText::Read<T>{value, static_cast<size_t>(end - text.data())};
}

#else

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The case-insensitive word `word` at `at`.
bool WordAt(std::string_view text, size_t at, std::string_view word) {
  if (text.size() - at < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if ((text[at + i] | 0x20) != word[i]) return false;
  }
  return true;
}

// The length of the longest number from_chars would read at the start of `text`; 0 if none.
size_t NumberLength(std::string_view text) {
  size_t i = text.empty() || text[0] != '-' ? 0 : 1;
  if (WordAt(text, i, "infinity")) return i + 8;
  if (WordAt(text, i, "inf")) return i + 3;
  if (WordAt(text, i, "nan")) {
    i += 3;
    size_t j = i;
    if (j < text.size() && text[j] == '(') {
      ++j;
      while (j < text.size() && (IsDigit(text[j]) || text[j] == '_' ||
                                 ((text[j] | 0x20) >= 'a' && (text[j] | 0x20) <= 'z')))
        ++j;
      if (j < text.size() && text[j] == ')') return j + 1;
    }
    return i;
  }
  size_t digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i)
    ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    for (; i < text.size() && IsDigit(text[i]); ++i)
      ++digits;
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j]))
        ++j;
      i = j;
    }
  }
  return i;
}

locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

double StrTo(const char* text, double*) {
  return strtod_l(text, nullptr, CLocale());
}
float StrTo(const char* text, float*) {
  return strtof_l(text, nullptr, CLocale());
}

// The number's text alone goes to strtod_l, which would also take a '+', spaces and hex.
template <typename T>
std::optional<NumberText::Read<T>> ReadNumber(std::string_view text) {
  const size_t length = NumberLength(text);
  if (length == 0) return std::nullopt;
  const std::string number(text.substr(0, length));
  errno = 0;
  const T value = StrTo(number.c_str(), static_cast<T*>(nullptr));
  // Out of range as from_chars has it: too large, or so small that it rounds to zero.
  if (errno == ERANGE && (std::isinf(value) || value == 0)) return std::nullopt;
  return NumberText::Read<T>{value, length};
}

#endif

template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
  const auto read = ReadNumber<T>(text);
  if (!read || read->length != text.size()) return std::nullopt;
  return read->value;
}

}  // namespace

std::optional<NumberText::Read<double>> NumberText::ReadDouble(std::string_view text) {
  return ReadNumber<double>(text);
}
std::optional<NumberText::Read<float>> NumberText::ReadFloat(std::string_view text) {
  return ReadNumber<float>(text);
}
std::optional<double> NumberText::ParseDouble(std::string_view text) {
  return ParseWhole<double>(text);
}
std::optional<float> NumberText::ParseFloat(std::string_view text) {
  return ParseWhole<float>(text);
}

}  // namespace lm
