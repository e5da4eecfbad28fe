#include <gtest/gtest.h>

#include <filesystem>

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameSettings.h"
#include "support/DecimalCommaLocale.h"
#include "support/EngineTest.h"
#include "support/FileSizeLimit.h"

namespace lm {
namespace {

constexpr const char* kDefaults =
    "{\"volMusic\":1,\"volSFX\":1,\"customCursor\":true,\"regNotifs\":false,\"langCode\":\"\","
    "\"recoverLoginPrompt\":true,\"pTime\":0,\"rtCnt\":0,\"pCnt\":0}\n";

class KTRGameSettingsTest : public test::EngineTest {
 protected:
  explicit KTRGameSettingsTest(EngineConfig config = {}) : test::EngineTest(config) {
    Global::KTRPersistentDataPath = dataDir().string();
  }
  std::filesystem::path File() const { return dataDir() / "settings.txt"; }
  std::string Content() const { return test::ReadFile(File()); }
  KTRGameSettings* Load() { return CreateGameObject("settings")->AddComponent<KTRGameSettings>(); }
  KTRGameSettings* LoadFrom(const std::string& content) {
    test::WriteFile(File(), content);
    return Load();
  }
};

TEST_F(KTRGameSettingsTest, FirstStartWritesTheDefaultsInTableOrder) {
  KTRGameSettings* s = Load();
  EXPECT_TRUE(s->settingsLoaded);
  EXPECT_EQ(Content(), kDefaults);
  EXPECT_TRUE(s->GetCanRatePrompt());
  s->IncrementRateCount();
  EXPECT_FALSE(s->GetCanRatePrompt());
}

TEST_F(KTRGameSettingsTest, UnreadableFirstLinesAreReplacedByTheValuesHeld) {
  using namespace std::string_literals;
  // A value nested tens of thousands of levels deep (about 120 KB), and a NUL byte after a
  // complete object, are no JSON object either.
  const std::string deep =
      "{\"langCode\":" + std::string(60000, '[') + std::string(60000, ']') + "}\n";
  for (const std::string& content :
       {""s, "[]\n"s, "hello\n"s, "{\"volMusic\":\n"s, "\n{\"volMusic\":0}\n"s, deep,
        "{\"volMusic\":0.5}\0{\"x\":1}\n"s}) {
    const std::string shown = content.substr(0, 40);
    KTRGameSettings* s = LoadFrom(content);
    EXPECT_TRUE(s->settingsLoaded) << shown;
    EXPECT_EQ(s->volumeMusic, 1.0f) << shown;
    EXPECT_EQ(s->languageCode, "") << shown;
    EXPECT_EQ(Content(), kDefaults) << shown;
  }
}

TEST_F(KTRGameSettingsTest, AKeyOfTheWrongKindStopsReadingAndLeavesTheFileAlone) {
  const std::string content =
      "{\"volMusic\":0.25,\"volSFX\":\"0.5\",\"customCursor\":\"yes\",\"langCode\":\"DE\"}\n";
  KTRGameSettings* s = LoadFrom(content);
  EXPECT_TRUE(s->settingsLoaded);
  EXPECT_EQ(s->volumeMusic, 0.25f);
  EXPECT_EQ(s->volumeSFX, 0.5f) << "a text holding a number is a number";
  EXPECT_TRUE(s->isCustomCursor);
  EXPECT_EQ(s->languageCode, "") << "keys after the bad one keep their defaults";
  EXPECT_EQ(Content(), content);
}

TEST_F(KTRGameSettingsTest, NumbersTheFileCouldNotHoldAgainStopTheReading) {
  // 1e400 is beyond a double: still a number, just out of range.
  for (const char* value : {"\"nan\"", "\"inf\"", "1e39", "1e400", "-1e400", "null", "[1]"}) {
    const std::string content =
        std::string("{\"volMusic\":0.5,\"volSFX\":") + value + ",\"pCnt\":3}\n";
    KTRGameSettings* s = LoadFrom(content);
    EXPECT_EQ(s->volumeMusic, 0.5f) << value;
    EXPECT_EQ(s->volumeSFX, 1.0f) << value;
    EXPECT_EQ(s->profaneCount, 0) << value;
    EXPECT_EQ(Content(), content) << value;
  }
}

TEST_F(KTRGameSettingsTest, KeysInAnyOrderExtraKeysAndASecondLine) {
  const std::string content =
      "{\"pCnt\":7,\"zz\":[1,2],\"langCode\":\"fr\",\"volSFX\":true,\"rtCnt\":2.5,\"pTime\":12.75,"
      "\"regNotifs\":true}\n{\"volMusic\":0}\n";
  KTRGameSettings* s = LoadFrom(content);
  EXPECT_EQ(s->profaneCount, 7);
  EXPECT_EQ(s->languageCode, "fr");
  EXPECT_EQ(s->volumeSFX, 1.0f);
  EXPECT_EQ(s->rateCount, 2) << "halves round to the even integer";
  EXPECT_EQ(s->playTime, 12.75);
  EXPECT_TRUE(s->hasRegisteredNotifs);
  EXPECT_EQ(s->volumeMusic, 1.0f) << "only the first line is read";
  EXPECT_EQ(Content(), content) << "nothing is rewritten until the next save";
  s->sessionTime = 99;
  s->SaveSettings();
  EXPECT_EQ(Content(),
            "{\"volMusic\":1,\"volSFX\":1,\"customCursor\":true,\"regNotifs\":true,\"langCode\":"
            "\"fr\",\"recoverLoginPrompt\":true,\"pTime\":12.75,\"rtCnt\":2,\"pCnt\":7}\n");
}

TEST_F(KTRGameSettingsTest, CountsRoundHalfToEvenAndOutOfRangeStops) {
  const struct {
    const char* value;
    int expected;
  } cases[] = {{"3.5", 4},        {"-2.5", -2}, {"\"41\"", 41}, {"2147483647", 2147483647},
               {"2147483648", 0}, {"1e12", 0}};
  for (const auto& c : cases) {
    KTRGameSettings* s = LoadFrom(std::string("{\"rtCnt\":") + c.value + ",\"pCnt\":5}\n");
    EXPECT_EQ(s->rateCount, c.expected) << c.value;
    EXPECT_EQ(s->profaneCount, c.expected == 0 ? 0 : 5) << c.value;
  }
}

TEST_F(KTRGameSettingsTest, StringsAreEscapedAndReadBack) {
  KTRGameSettings* s = Load();
  s->SetLanguageCode("Ру\"\\");
  s->SaveSettings();
  EXPECT_NE(Content().find("\"langCode\":\"\\u0420\\u0443\\\"\\\\\""), std::string::npos)
      << Content();
  EXPECT_EQ(Load()->languageCode, "Ру\"\\");
}

TEST_F(KTRGameSettingsTest, FractionsUseAFullStopWhateverTheLocale) {
  std::string content;
  {
    test::DecimalCommaLocale comma;
    KTRGameSettings* s = Load();
    s->SetMusicVolume(0.5f);
    s->SaveSettings();
    content = Content();
  }
  EXPECT_NE(content.find("\"volMusic\":0.5,"), std::string::npos) << content;
}

TEST_F(KTRGameSettingsTest, AFailedSaveLeavesTheOldFileAndReachesTheCaller) {
  if (!test::FileSizeLimit::Available()) GTEST_SKIP() << "no file size limit here";
  KTRGameSettings* s = Load();
  s->SetMusicVolume(0.25f);
  {
    test::FileSizeLimit full(16);
    EXPECT_ANY_THROW(s->SaveSettings());
  }
  EXPECT_EQ(Content(), kDefaults);
  s->SaveSettings();
  EXPECT_NE(Content().find("\"volMusic\":0.25"), std::string::npos);
}

class KTRGameSettingsPortugueseTest : public KTRGameSettingsTest {
 protected:
  static EngineConfig Portuguese() {
    EngineConfig c;
    c.language = SystemLanguage::Portuguese;
    return c;
  }
  KTRGameSettingsPortugueseTest() : KTRGameSettingsTest(Portuguese()) {}
};

TEST_F(KTRGameSettingsPortugueseTest, LanguageCodeFollowsTheDeviceUntilOneIsChosen) {
  KTRGameSettings* s = Load();
  EXPECT_EQ(s->GetLanguageCode(), "EN");
  s->SetLanguageCode("FR");
  EXPECT_EQ(s->GetLanguageCode(), "FR");
}

}  // namespace
}  // namespace lm
