#include "online/OnlineServices.h"

#include "engine/Engine.h"
#include "engine/core/Errors.h"
#include "online/AnalyticsManager.h"
#include "online/DevAppleAuthManager.h"
#include "online/DevGooglePlayGames.h"
#include "online/WebAnalyticsService.h"

namespace lm {

OnlineServices::OnlineServices(OnlineSettings settings)
    : settings_(std::move(settings)),
      client_({settings_.titleId, settings_.backendBaseUrl, settings_.timeoutSeconds}),
      authentication_(client_) {
  // No platform build has a sign-in SDK yet, so only a backend with development identities
  // can sign a player in; a hosted one would refuse those calls.
  if (settings_.developmentBackend) {
    appleSignIn = [url = settings_.backendBaseUrl, timeout = settings_.timeoutSeconds] {
      return std::make_unique<DevAppleAuthManager>(url, timeout);
    };
    googlePlayGames = [url = settings_.backendBaseUrl, timeout = settings_.timeoutSeconds] {
      return std::make_unique<DevGooglePlayGames>(url, timeout);
    };
  }
  AnalyticsManager::SetIsReleaseConfig(settings_.releaseBuild);
  if (!settings_.analyticsUrl.empty()) {
    analytics_ =
        std::make_unique<WebAnalyticsService>(settings_.analyticsUrl, settings_.timeoutSeconds);
    AnalyticsManager::SetService(analytics_.get());
  }
}

OnlineServices::~OnlineServices() {
  if (analytics_ && AnalyticsManager::service() == analytics_.get())
    AnalyticsManager::SetService(nullptr);
}

OnlineServices* OnlineServices::Find() {
  return Engine::HasCurrent() ? Engine::Current().GetSystem<OnlineServices>() : nullptr;
}

OnlineServices& OnlineServices::Current() {
  OnlineServices* services = Find();
  if (services == nullptr) throw InvalidOperationError("The game has no online services");
  return *services;
}

void OnlineServices::EndFrame() {
  if (analytics_) analytics_->Tick();
}

}  // namespace lm
