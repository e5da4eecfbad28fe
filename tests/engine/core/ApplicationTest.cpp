#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

TEST(ApplicationTest, LanguageCodes) {
  const struct {
    const char* code;
    SystemLanguage language;
  } cases[] = {{"de", SystemLanguage::German},        {"DE", SystemLanguage::German},
               {"pt_BR", SystemLanguage::Portuguese}, {"ru-RU", SystemLanguage::Russian},
               {"nl", SystemLanguage::Dutch},         {"x", SystemLanguage::Unknown},
               {"deu", SystemLanguage::Unknown},      {"zz", SystemLanguage::Unknown}};
  for (const auto& c : cases)
    EXPECT_EQ(LanguageFromCode(c.code), c.language) << c.code;
}

TEST(ApplicationTest, DataFolderIsCreatedWithoutATrailingSeparatorAndTheDeviceIdIsStable) {
  test::TempDir dir;
  const std::string nested = dir.str() + "/a/b/";
  EXPECT_EQ(ResolveDataPath(nested, "", ""), dir.str() + "/a/b");
  std::string first;
  for (int run = 0; run < 2; ++run) {
    EngineConfig config;
    config.dataDir = nested;
    config.echoLog = false;
    Engine engine(config);
    EXPECT_EQ(Application::persistentDataPath(), dir.str() + "/a/b");
    const std::string id = SystemInfo::deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    if (run == 0) first = id;
    EXPECT_EQ(id, first);
  }
}

TEST(ApplicationTest, ADataFolderThatCantBeMadeIsAnErrorLineNotTheEndOfTheGame) {
  test::TempDir dir;
  test::WriteFile(dir.path() / "file", "");
  test::LogCapture log;
  EXPECT_EQ(ResolveDataPath(dir.str() + "/file/data", "Studio", "Game"), dir.str() + "/file/data");
  EXPECT_EQ(log.Count(LogType::Error, "The data folder " + dir.str() + "/file/data can't be made"),
            1);
}

TEST(ApplicationTest, PerUserDataFolderIsNamedAfterTheConfiguredCompanyAndGame) {
  test::TempDir dir;
  const char* previous = std::getenv("XDG_DATA_HOME");
  const std::string saved = previous != nullptr ? previous : "";
  setenv("XDG_DATA_HOME", dir.str().c_str(), 1);
  const std::string path = ResolveDataPath("", "Some Studio", "Some Game");
  if (previous != nullptr) {
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
#ifdef __EMSCRIPTEN__
  // The browser's per-user folder is SDL's one in the page's files, kept by the page's storage.
  EXPECT_EQ(path, "/libsdl/Some Studio/Some Game");
#else
  EXPECT_EQ(path, dir.str() + "/Some Studio/Some Game");
#endif
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(ApplicationTest, AddressesReachTheLogWithoutTheirQueryFragmentOrPassword) {
  const struct {
    const char* url;
    const char* logged;
  } cases[] = {
      {"https://example.org/data?code=SECRET&x=1", "https://example.org/data"},
      {"https://example.org/page#access_token=SECRET", "https://example.org/page"},
      {"https://example.org?key=SECRET", "https://example.org"},
      {"https://user:SECRET@example.org/p?q", "https://example.org/p"},
      {"https://example.org/a@b/c", "https://example.org/a@b/c"},
      {"mailto:someone@example.org?subject=hi", "mailto:someone@example.org"},
      {"https://example.org/plain", "https://example.org/plain"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LoggableAddress(c.url), c.logged) << c.url;

  // Headless there is no browser: the address goes to the log, as above.
  test::TempDir dir;
  EngineConfig config;
  config.dataDir = dir.str();
  config.echoLog = false;
  Engine engine(config);
  test::LogCapture log;
  Application::OpenURL("https://example.org/data?code=SECRET#token=SECRET");
  EXPECT_EQ(log.Count(LogType::Log, "Open address: https://example.org/data"), 1);
  for (const test::LogLine& line : log.lines())
    EXPECT_EQ(line.message.find("SECRET"), std::string::npos) << line.message;
}

TEST(ApplicationTest, MobileEmulationReportsAPhone) {
  test::TempDir dir;
  EngineConfig config;
  config.dataDir = dir.str();
  config.mobile = true;
  config.language = SystemLanguage::French;
  config.echoLog = false;
  Engine engine(config);
  EXPECT_TRUE(Application::isMobilePlatform());
  EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
  EXPECT_EQ(Application::systemLanguage(), SystemLanguage::French);
}

}  // namespace
}  // namespace lm
