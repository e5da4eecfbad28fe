#pragma once

#include <string>

namespace lm {

class BuildSettings;

// Where the online services are and whether this is a release build: the backend title id and
// base address, the transfer service's three function addresses with their access keys, the
// analytics sink and the game-services profile page. They come from the build settings (each
// overridable from the environment); the values are secret in part and are never logged.
struct OnlineSettings {
  static constexpr const char* kTitleId = "backendTitleId";
  static constexpr const char* kBaseUrl = "backendBaseUrl";
  static constexpr const char* kLookupUrl = "transferLookupUrl";
  static constexpr const char* kAddTagUrl = "transferAddTagUrl";
  static constexpr const char* kRemoveTagUrl = "transferRemoveTagUrl";
  static constexpr const char* kAnalyticsUrl = "analyticsEventsUrl";
  static constexpr const char* kReleaseBuild = "releaseBuild";
  static constexpr const char* kGoogleProfileUrl = "googlePlayGamesProfileUrl";
  static constexpr const char* kDevelopmentBackend = "backendDevelopment";

  std::string titleId;
  // Empty: no backend is set, and the game starts its local one.
  std::string backendBaseUrl;
  // The backend hands out development sign-in identities, which a build without a platform
  // sign-in signs in with: the game's own local backend, one on a loopback address, or one the
  // build settings call a development backend ("true" or "1").
  bool developmentBackend = false;
  std::string lookupUrl;
  std::string addTagUrl;
  std::string removeTagUrl;
  std::string analyticsUrl;
  // Analytics reach the service only from a release build, never from tests or development.
  bool releaseBuild = false;
  std::string googleProfileUrl;
  double timeoutSeconds = 15.0;

  static OnlineSettings FromBuildSettings(const BuildSettings& settings);
};

}  // namespace lm
