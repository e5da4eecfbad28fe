#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/CommandLine.h"
#include "content/Scenes.h"
#include "engine/object/SceneManager.h"
#include "framework/services/KTRGameText.h"
#include "support/EngineTest.h"
#include "support/GameBinary.h"

namespace lm {
namespace {

class CommandLineTest : public ::testing::Test {
 protected:
  CommandLineTest() { RegisterScenes(); }
};

TEST_F(CommandLineTest, WrongValuesAreRefusedSayingWhatIsAllowed) {
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> told;  // all in the message
  } cases[] = {
      {{"--scene", "nope"}, {"\"nope\"", "entry", "loadGame", "main", "widgetGallery"}},
      {{"--language", "PT"}, {"\"PT\"", "DE, EN, ES, FR, IT, NL, RU"}},
      {{"--language", "german"}, {"DE, EN"}},
      {{"--size", "9000x720"}, {"64 to 8192"}},
      {{"--size", "1280"}, {"WIDTHxHEIGHT"}},
      {{"--frobnicate"}, {"unknown option"}},
  };
  for (const auto& c : cases) {
    const ParsedCommandLine parsed = ParseCommandLine(c.args);
    for (const std::string& part : c.told)
      EXPECT_NE(parsed.error.find(part), std::string::npos) << parsed.error;
  }
  const ParsedCommandLine fine =
      ParseCommandLine({"--scene", "widgetGallery", "--language", "de", "--size", "390x844"});
  EXPECT_EQ(fine.error, "");
  EXPECT_EQ(fine.options.scene, "widgetGallery");
  EXPECT_EQ(fine.options.width, 390);
}

// A page's address gives way to the device's language, and says why; a known one stays as it is.
TEST_F(CommandLineTest, AnUnknownLanguageCanGiveWayToTheDevicesWithTheReason) {
  const struct {
    std::vector<std::string> args;
    std::string language;  // what the options keep
    bool noticed;
  } cases[] = {
      {{"--language", "xx", "--mobile"}, "", true},
      {{"--language", "german"}, "", true},
      {{"--language", "fr"}, "fr", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1]);
    const ParsedCommandLine parsed = ParseCommandLine(c.args, UnknownLanguage::DeviceLanguage);
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.language, c.language);
    EXPECT_EQ(parsed.notice.empty(), !c.noticed) << parsed.notice;
    if (c.noticed) {
      EXPECT_NE(parsed.notice.find("\"" + c.args[1] + "\""), std::string::npos) << parsed.notice;
      EXPECT_NE(parsed.notice.find("DE, EN, ES, FR, IT, NL, RU"), std::string::npos);
    }
  }
  EXPECT_TRUE(ParseCommandLine({"--language", "xx", "--mobile"}, UnknownLanguage::DeviceLanguage)
                  .options.mobile)
      << "the options after it are read";
}

TEST_F(CommandLineTest, HelpListsEveryOptionSceneAndScriptCommand) {
  const std::string help = CommandLineHelp();
  std::vector<std::string> expected = {
      "--data-dir", "--headless",   "--size", "--mobile", "--language", "--scene",
      "--script",   "--quit-after", "--help", "wait",     "frames",     "tap",
      "down",       "move",         "up",     "drag",     "key",        "type",
      "scroll",     "screenshot",   "resize", "quit",     "finger",     "state"};
  for (const std::string& scene : SceneManager::Names())
    expected.push_back(scene);
  for (const char* code : KTRGameText::kLanguageCodes)
    expected.push_back(code);
  for (const std::string& word : expected)
    EXPECT_NE(help.find(word), std::string::npos) << word;
}

// A window asked for where there is no display: the game says so and names --headless, instead
// of running unseen on SDL's stand-in driver.
TEST(GameWithoutDisplayTest, AWindowedStartWithNoDisplayExitsAndNamesHeadless) {
  if (test::GameBinary() == nullptr) GTEST_SKIP() << test::kNoGameBinary;
  const test::TempDir dir;
  const std::string out = (dir.path() / "out.txt").string();
  const std::string command = fmt::format(
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER {} --data-dir '{}' --quit-after 1 "
      ">'{}' 2>&1",
      test::GameBinary(), dir.str(), out);
  const int status = std::system(command.c_str());
  EXPECT_NE(status, 0);
  const std::string said = test::ReadFile(out);
  EXPECT_NE(said.find("no display"), std::string::npos) << said;
  EXPECT_NE(said.find("--headless"), std::string::npos) << said;
}

}  // namespace
}  // namespace lm
