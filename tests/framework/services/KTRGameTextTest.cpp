#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameSettings.h"
#include "framework/services/KTRGameText.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

class KTRGameTextTest : public test::EngineTest {
 protected:
  KTRGameTextTest() { Global::KTRPersistentDataPath = dataDir().string(); }

  // A text service on a template object, so that no loading routine runs.
  KTRGameText* Service() { return CreateTemplate("text")->AddComponent<KTRGameText>(); }
};

TEST_F(KTRGameTextTest, TheCountLineDecidesHowManyEntriesAreRead) {
  KTRGameText* t = Service();
  t->ParseTable("header\n 3 \na\tone\nb\ttwo\tignored\nc\tthree\nd\tfour\n", "EN");
  EXPECT_EQ(*t->gameStringIDs, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(*t->gameStrings, (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(log_.Count(LogType::Warning), 0);
}

TEST_F(KTRGameTextTest, TagsAndStrippedQuotes) {
  KTRGameText* t = Service();
  t->stripDoubleQuotes = true;
  t->ParseTable("h\n2\n\"nl\"\tHello<NL>World\nq\tSay <'>hi<'> \"now\"\n", "EN");
  EXPECT_EQ(t->getText("getTextFromID->nl"), "Hello\nWorld");
  EXPECT_EQ(t->getText("getTextFromID->q"), "Say \"hi\" now");
}

TEST_F(KTRGameTextTest, LookUps) {
  KTRGameText* t = Service();
  t->ParseTable("h\n3\nplay\tSpielen\nplay\tSpiel\ncr\tline\r\n", "DE");
  EXPECT_EQ(t->getText("Play"), "Play") << "texts without the prefix pass unchanged";
  EXPECT_EQ(t->getText("getTextFromID->play"), "Spielen") << "the first of two ids wins";
  EXPECT_EQ(t->getText("getTextFromID->cr"), "line\r") << "a carriage return stays in its line";
  EXPECT_EQ(t->getText("getTextFromID->missing"), "???");
  const auto warnings = log_.OfType(LogType::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].message, "textID: \"missing\" does not exist -> object: text");
}

TEST_F(KTRGameTextTest, MalformedTablesNeverReadOutsideAndKeepTheRest) {
  const struct {
    const char* table;
    std::vector<std::string> ids;
    int warnings;
  } cases[] = {
      {"h\n5\na\t1\nb\t2\n", {"a", "b"}, 2},   // fewer lines than announced; the last is empty
      {"h\nmany\na\t1\nb\t2", {"a", "b"}, 1},  // no count: every line is an entry
      {"h\n3\na\t1\nno tab here\nc\t3\n", {"a", "c"}, 1},
      {"", {}, 1},
      {"h\n0\na\t1\n", {}, 0},
  };
  for (const auto& c : cases) {
    log_.Clear();
    KTRGameText* t = Service();
    t->ParseTable(c.table, "XX");
    EXPECT_EQ(*t->gameStringIDs, c.ids) << c.table;
    EXPECT_EQ(t->gameStrings->size(), c.ids.size()) << c.table;
    EXPECT_EQ(log_.Count(LogType::Warning), c.warnings) << c.table;
  }
}

TEST_F(KTRGameTextTest, NumbersAndClockTimes) {
  EXPECT_EQ(KTRGameText::GroupDigits(1000, "."), "1.000");
  EXPECT_EQ(KTRGameText::GroupDigits(1234567, ","), "1,234,567");
  EXPECT_EQ(KTRGameText::GroupDigits(999, ","), "999");
  EXPECT_EQ(KTRGameText::GroupDigits(-1000, ","), "-1,000");
  EXPECT_EQ(KTRGameText::GroupDigits(-5, ","), "-5");
  EXPECT_EQ(KTRGameText::GroupDigits(-2147483647 - 1, " "), "-2 147 483 648");
  const struct {
    int seconds;
    const char* text;
  } clock[] = {{7, "0:07"},    {59, "0:59"},      {60, "1:00"},
               {725, "12:05"}, {3600, "1:00:00"}, {3723, "1:02:03"}};
  for (const auto& c : clock)
    EXPECT_EQ(KTRGameText::formatTimeText(c.seconds), c.text);
}

TEST_F(KTRGameTextTest, LoadsTheTableOfTheSettingsLanguageOnceEverythingIsThere) {
  auto* settings = CreateGameObject("settings")->AddComponent<KTRGameSettings>();
  KTRGameText* t = nullptr;
  {
    SpawnBatch batch;
    t = CreateGameObject("text")->AddComponent<KTRGameText>();
    t->gameTextEN = "en\n2\nnumSeparator_Text\t,\nhello\tHello\n";
    t->gameTextFR = "fr\n2\nnumSeparator_Text\t \nhello\tBonjour\n";
  }
  settings->SetLanguageCode("PT");
  Step(3);
  EXPECT_FALSE(t->textLoaded) << "waits for the registry";
  Global::gameSettings = settings;
  Global::gameText = t;
  Step();
  ASSERT_TRUE(t->textLoaded);
  EXPECT_EQ(t->getText("getTextFromID->hello"), "Hello") << "PT has no table of its own";
  EXPECT_EQ(t->formatValueText(12345), "12,345");
  settings->SetLanguageCode("FR");
  Step(5);
  EXPECT_EQ(t->getText("getTextFromID->hello"), "Hello") << "a loaded table stays";
}

}  // namespace
}  // namespace lm
