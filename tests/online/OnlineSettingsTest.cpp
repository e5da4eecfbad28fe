#include <gtest/gtest.h>

#include <string>

#include "engine/core/BuildSettings.h"
#include "online/OnlineServices.h"
#include "online/OnlineSettings.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

class OnlineSettingsTest : public test::EngineTest {};

// Development sign-in identities only come from a backend that has them: a hosted one gets no
// provider, so the bar says sign-in is not available instead of failing at the backend.
TEST_F(OnlineSettingsTest, OnlyADevelopmentBackendGetsTheDevelopmentSignInProviders) {
  const struct {
    const char* url;
    const char* development;
    bool expected;
  } cases[] = {
      {"https://backend.example", "false", false},
      {"https://127.0.0.1.example", "false", false},
      {"http://localhostile.example", "false", false},
      {"http://127.0.0.1:18555", "false", true},
      {"http://localhost:8123", "false", true},
      {"http://[::1]:8123", "false", true},
      {"https://backend.example", "true", true},
      {"https://backend.example", "1", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.url) + " " + c.development);
    const std::string json = std::string(R"({"backendBaseUrl": {"value": ")") + c.url +
                             R"("}, "backendDevelopment": {"value": ")" + c.development + "\"}}";
    const OnlineSettings settings =
        OnlineSettings::FromBuildSettings(BuildSettings::Parse(json, "test"));
    EXPECT_EQ(settings.developmentBackend, c.expected);
    const OnlineServices services(settings);
    EXPECT_EQ(services.signInAvailable(), c.expected);
  }
}

}  // namespace
}  // namespace lm
