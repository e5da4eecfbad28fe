#include "online/OnlineSettings.h"

#include <string_view>

#include "engine/core/BuildSettings.h"

namespace lm {
namespace {

bool OnLoopback(std::string_view url) {
  for (const std::string_view host : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
    if (url.substr(0, host.size()) != host) continue;
    if (url.size() == host.size() || url[host.size()] == ':' || url[host.size()] == '/')
      return true;
  }
  return false;
}

}  // namespace

OnlineSettings OnlineSettings::FromBuildSettings(const BuildSettings& settings) {
  const auto text = [&settings](const char* key) { return settings.Get(key).value_or(""); };
  OnlineSettings s;
  s.titleId = text(kTitleId);
  s.backendBaseUrl = text(kBaseUrl);
  s.lookupUrl = text(kLookupUrl);
  s.addTagUrl = text(kAddTagUrl);
  s.removeTagUrl = text(kRemoveTagUrl);
  s.analyticsUrl = text(kAnalyticsUrl);
  s.releaseBuild = text(kReleaseBuild) == "true";
  s.googleProfileUrl = text(kGoogleProfileUrl);
  const std::string development = text(kDevelopmentBackend);
  s.developmentBackend =
      development == "true" || development == "1" || OnLoopback(s.backendBaseUrl);
  return s;
}

}  // namespace lm
