#include "online/OnlineSettings.h"

#include "engine/core/BuildSettings.h"

namespace lm {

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
  return s;
}

}  // namespace lm
