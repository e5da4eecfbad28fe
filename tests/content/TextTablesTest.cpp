#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/object/ObjectStore.h"
#include "framework/services/KTRGameText.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

const std::filesystem::path kTables = "assets/text";
const char* const kLanguages[] = {"DE", "EN", "ES", "FR", "IT", "NL", "RU"};

class TextTablesTest : public test::EngineTest {
 protected:
  KTRGameText& Load(const char* code) {
    auto* text = CreateTemplate(code)->AddComponent<KTRGameText>();
    text->ParseTable(test::ReadFile(kTables / (std::string(code) + ".txt")), code);
    return *text;
  }
};

// The ids the code asks for, beside those of the screens.
const char* const kCodeIds[] = {
    "numSeparator_Text",       "dayCode_Text",          "hourCode_Text",
    "minuteCode_Text",         "secondCode_Text",       "nameErrorUsed_Text",
    "percentNum_Text",         "nameErrorInvalid_Text", "settingsNotSaved_Text",
    "nameErrorExtension_Text", "nameErrorLong_Text",    "nameErrorReserved_Text",
    "nameErrorCharacter_Text", "nameErrorEnd_Text"};

TEST_F(TextTablesTest, EveryLanguageHasTheSameIdsInTheSameOrderAndNoEmptyText) {
  const std::vector<std::string> english = *Load("EN").gameStringIDs;
  for (const char* id : kCodeIds) {
    EXPECT_NE(std::find(english.begin(), english.end(), id), english.end()) << id;
  }
  for (const char* code : kLanguages) {
    const KTRGameText& table = Load(code);
    EXPECT_EQ(*table.gameStringIDs, english) << code;
    for (size_t i = 0; i < table.gameStrings->size(); ++i) {
      EXPECT_FALSE((*table.gameStrings)[i].empty()) << code << " " << english[i];
    }
    EXPECT_NE(table.getText("getTextFromID->percentNum_Text").find("[COUNT]"), std::string::npos)
        << code;
  }
  EXPECT_EQ(log_.Count(LogType::Warning), 0);
}

std::u32string CodePoints(const std::string& utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = length == 1 ? c : c & (0x7F >> length);
    for (int k = 1; k < length && i + k < utf8.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    out.push_back(cp);
    i += static_cast<size_t>(length);
  }
  return out;
}

TEST_F(TextTablesTest, TheFontHasAGlyphForEveryCharacterOfTheTables) {
  ASSERT_EQ(TTF_Init(), 0);
  TTF_Font* font = TTF_OpenFont("fonts/DejaVuSans.ttf", 16);
  ASSERT_NE(font, nullptr) << TTF_GetError();
  std::set<char32_t> missing;
  for (const char* code : kLanguages) {
    const KTRGameText& table = Load(code);
    for (const std::string& text : *table.gameStrings) {
      for (const char32_t cp : CodePoints(text)) {
        if (cp >= 0x20 && TTF_GlyphIsProvided32(font, cp) == 0) missing.insert(cp);
      }
    }
  }
  TTF_CloseFont(font);
  TTF_Quit();
  for (const char32_t cp : missing)
    ADD_FAILURE() << "no glyph for U+" << std::hex << static_cast<unsigned>(cp);
}

}  // namespace
}  // namespace lm
