#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/BuildSettings.h"
#include "engine/core/Files.h"
#include "engine/core/JsonReader.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

constexpr const char* kVariable = "LM_TEST_BUILD_SETTING";

class BuildSettingsTest : public test::EngineTest {
 protected:
  ~BuildSettingsTest() override { unsetenv(kVariable); }
};

TEST_F(BuildSettingsTest, TheEnvironmentOverridesTheFilesValueWhenItsVariableIsSet) {
  const std::string file =
      R"({"url": {"value": "https://file.example/a", "env": "LM_TEST_BUILD_SETTING"},
      "plain": {"value": "https://file.example/b"},
      "empty": {"value": "", "env": "LM_TEST_BUILD_SETTING"}})";
  const struct {
    const char* what;
    std::optional<std::string> env;  // none: unset
    std::optional<std::string> url, plain, empty;
  } cases[] = {
      {"unset", std::nullopt, "https://file.example/a", "https://file.example/b", std::nullopt},
      {"set", "https://env.example/x", "https://env.example/x", "https://file.example/b",
       "https://env.example/x"},
      {"set but empty", "", "https://file.example/a", "https://file.example/b", std::nullopt},
  };
  const BuildSettings settings = BuildSettings::Parse(file, "test");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.env) {
      setenv(kVariable, c.env->c_str(), 1);
    } else {
      unsetenv(kVariable);
    }
    EXPECT_EQ(settings.Get("url"), c.url);
    EXPECT_EQ(settings.Get("plain"), c.plain);
    EXPECT_EQ(settings.Get("empty"), c.empty);
    EXPECT_EQ(settings.Get("missing"), std::nullopt);
  }
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(BuildSettingsTest, MalformedEntriesAreLeftOutWithoutShowingTheirValues) {
  const BuildSettings settings = BuildSettings::Parse(
      R"({"good": {"value": "ok"}, "key": {"value": 7, "env": "SECRET_7"},
          "bare": "s3cr3t-token", "named": {"value": "s3cr3t-key", "env": 1}})",
      "test.json");
  EXPECT_EQ(settings.Get("good"), "ok");
  for (const char* key : {"key", "bare", "named"}) {
    EXPECT_EQ(settings.Get(key), std::nullopt) << key;
    EXPECT_EQ(log_.Count(LogType::Warning, std::string("\"") + key + "\" in test.json"), 1) << key;
  }
  const BuildSettings broken = BuildSettings::Parse(R"({"a": {"value": "s3cr3t-token"})", "b.json");
  EXPECT_EQ(broken.Get("a"), std::nullopt);
  EXPECT_EQ(log_.Count(LogType::Warning, "b.json are not a JSON object"), 1);
  for (const auto& line : log_.lines())
    EXPECT_EQ(line.message.find("s3cr3t"), std::string::npos) << line.message;
}

TEST_F(BuildSettingsTest, TheShippedSettingsHoldSecureAddressesThatTheEnvironmentCanReplace) {
  const std::string path = Application::FindBundledFile(BuildSettings::kBundledFile);
  ASSERT_FALSE(path.empty());
  const std::optional<Json> json = JsonReader::Parse(Files::ReadAll(path));
  ASSERT_TRUE(json);
  const BuildSettings settings = BuildSettings::LoadBundled();
  EXPECT_TRUE(log_.lines().empty());
  for (const char* key :
       {"storePageUrl", "privacyPolicyUrl", "termsOfServiceUrl", "analyticsPersonalDataUrl"}) {
    SCOPED_TRACE(key);
    const auto url = settings.Get(key);
    ASSERT_TRUE(url);
    EXPECT_EQ(url->rfind("https://", 0), 0u);
    EXPECT_FALSE(json->at(key).at("env").get<std::string>().empty());
  }
}

}  // namespace
}  // namespace lm
