#include "engine/core/Utf8Text.h"

#include <cstdint>

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace lm {
namespace {

const uint8_t* Bytes(std::string_view text) {
  return reinterpret_cast<const uint8_t*>(text.data());
}

// ICU's macros index with 32-bit integers; texts typed by players are far shorter.
int32_t Length(std::string_view text) {
  return static_cast<int32_t>(text.size());
}

// Calls `f` with each character of the text (negative for an ill-formed sequence).
template <class F>
void ForEachCharacter(std::string_view text, F&& f) {
  const int32_t length = Length(text);
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(Bytes(text), i, length, c);
    f(c);
  }
}

}  // namespace

size_t Utf8Text::CharacterCount(std::string_view text) {
  size_t count = 0;
  ForEachCharacter(text, [&](UChar32) { ++count; });
  return count;
}

size_t Utf8Text::Utf16Length(std::string_view text) {
  size_t units = 0;
  ForEachCharacter(text, [&](UChar32 c) { units += c < 0 ? 1 : U16_LENGTH(c); });
  return units;
}

void Utf8Text::RemoveLastCharacter(std::string& text) {
  if (text.empty()) return;
  int32_t at = Length(text);
  U8_BACK_1(Bytes(text), 0, at);
  text.resize(static_cast<size_t>(at));
}

std::string_view Utf8Text::Trim(std::string_view text) {
  int32_t begin = 0;
  int32_t end = Length(text);
  while (begin < end) {
    int32_t next = begin;
    UChar32 c;
    U8_NEXT(Bytes(text), next, end, c);
    if (c < 0 || !u_isUWhiteSpace(c)) break;
    begin = next;
  }
  while (end > begin) {
    int32_t previous = end;
    UChar32 c;
    U8_PREV(Bytes(text), begin, previous, c);
    if (c < 0 || !u_isUWhiteSpace(c)) break;
    end = previous;
  }
  return text.substr(static_cast<size_t>(begin), static_cast<size_t>(end - begin));
}

std::string Utf8Text::ToLower(std::string_view text) {
  icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), Length(text)));
  std::string lower;
  unicode.toLower(icu::Locale::getRoot()).toUTF8String(lower);
  return lower;
}

}  // namespace lm
