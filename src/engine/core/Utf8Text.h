#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lm {

// Operations on UTF-8 text by whole characters (Unicode code points). An ill-formed byte
// sequence counts as one character, as a replacement character would.
class Utf8Text {
 public:
  static size_t CharacterCount(std::string_view text);
  // The length the text has in UTF-16 code units: a character beyond U+FFFF takes two.
  static size_t Utf16Length(std::string_view text);
  // Removes the last character with all of its bytes; an empty text stays empty.
  static void RemoveLastCharacter(std::string& text);
  // The text without the white space (by Unicode's definition) at either end.
  static std::string_view Trim(std::string_view text);
  // The lower-case form by Unicode's rules, the same in every language.
  static std::string ToLower(std::string_view text);
};

}  // namespace lm
