#include "online/AnswerExcerpt.h"

#include <cctype>

#include "engine/core/Utf8Text.h"

namespace lm {
namespace {

bool StartsWithNoCase(std::string_view text, size_t at, std::string_view prefix) {
  if (text.size() - at < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != prefix[i]) return false;
  }
  return true;
}

// Where the markup that starts at `at` (a '<') ends: after its tag, or for a style sheet or a
// script, after its closing tag, since neither is text for a reader.
size_t PastMarkup(std::string_view body, size_t at) {
  for (const std::string_view block : {std::string_view("style"), std::string_view("script")}) {
    if (!StartsWithNoCase(body, at + 1, block)) continue;
    for (size_t close = body.find("</", at); close != std::string_view::npos;
         close = body.find("</", close + 2)) {
      if (StartsWithNoCase(body, close + 2, block)) {
        at = close;
        break;
      }
    }
    break;
  }
  const size_t end = body.find('>', at);
  return end == std::string_view::npos ? body.size() : end + 1;
}

}  // namespace

std::string AnswerExcerpt::Of(std::string_view body) {
  std::string text;
  bool space = false;
  // Enough bytes for the characters kept; a character of UTF-8 takes at most four.
  const size_t enough = (kMaxCharacters + 1) * 4;
  for (size_t i = 0; i < body.size() && text.size() <= enough;) {
    const char c = body[i];
    if (c == '<') {
      i = PastMarkup(body, i);
      space = true;  // a tag parts the words on either side
      continue;
    }
    ++i;
    if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f') {
      space = true;
      continue;
    }
    if (space && !text.empty()) text += ' ';
    space = false;
    text += c;
  }
  if (Utf8Text::CharacterCount(text) <= kMaxCharacters) return text;
  while (Utf8Text::CharacterCount(text) > kMaxCharacters - 1)
    Utf8Text::RemoveLastCharacter(text);
  return text + "\u2026";
}

}  // namespace lm
