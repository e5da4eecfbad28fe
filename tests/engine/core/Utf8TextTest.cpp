#include <gtest/gtest.h>

#include <string>

#include "engine/core/Utf8Text.h"

namespace lm {
namespace {

TEST(Utf8TextTest, CountsCharactersAndUtf16UnitsAndRemovesWholeCharacters) {
  const struct {
    std::string text;
    size_t characters;
    size_t utf16;
    std::string withoutLast;
  } cases[] = {
      {"", 0, 0, ""},
      {"abc", 3, 3, "ab"},
      {"Zürich", 6, 6, "Züric"},
      {"aü", 2, 2, "a"},        // two bytes
      {"Замок", 5, 5, "Замо"},  // Cyrillic, two bytes each
      {"€", 1, 1, ""},          // three bytes
      {"a😀", 2, 3, "a"},        // four bytes, a surrogate pair in UTF-16
      {"😀😀", 2, 4, "😀"},
      {"a\xff", 2, 2, "a"},          // an ill-formed byte is one character
      {"a\x80\x80", 3, 3, "a\x80"},  // so is each stray continuation byte
      {"ab\xe2\x82", 3, 3, "ab"},    // a cut-off sequence goes as a whole
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Utf8Text::CharacterCount(c.text), c.characters);
    EXPECT_EQ(Utf8Text::Utf16Length(c.text), c.utf16);
    std::string text = c.text;
    Utf8Text::RemoveLastCharacter(text);
    EXPECT_EQ(text, c.withoutLast);
  }
}

TEST(Utf8TextTest, TrimsUnicodeWhiteSpaceAtBothEndsOnly) {
  const struct {
    std::string text;
    std::string trimmed;
  } cases[] = {
      {"  New ", "New"},
      {"\t\nCastle\r\n", "Castle"},
      {"\u00a0Burg\u3000", "Burg"},  // no-break space, ideographic space
      {"a b", "a b"},
      {"   ", ""},
      {"", ""},
      {"\xff ", "\xff"},  // an ill-formed byte is no white space
  };
  for (const auto& c : cases)
    EXPECT_EQ(Utf8Text::Trim(c.text), c.trimmed) << c.text;
}

TEST(Utf8TextTest, LowerCasesEveryScriptOfTheGamesLanguages) {
  const struct {
    std::string text;
    std::string lower;
  } cases[] = {
      {"Castle", "castle"},         {"ÄÖÜ Straße", "äöü straße"},   {"ÉLAN Ñ", "élan ñ"},
      {"ЗАМОК Ёж", "замок ёж"},     {"mixed 123 !", "mixed 123 !"}, {"", ""},
      {"DIJON İ", "dijon i\u0307"},  // the same in every language: dotted I keeps its dot
  };
  for (const auto& c : cases)
    EXPECT_EQ(Utf8Text::ToLower(c.text), c.lower) << c.text;
}

}  // namespace
}  // namespace lm
