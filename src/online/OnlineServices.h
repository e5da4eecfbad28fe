#pragma once

#include <memory>

#include "engine/EngineSystem.h"
#include "online/BackendClient.h"
#include "online/OnlineSettings.h"
#include "online/PlayFabAPI_Authentication.h"

namespace lm {

// The running game's online services: the backend client with its authentication, at the
// addresses of the online settings. They live as long as the engine; calls in flight when it
// quits are cancelled.
class OnlineServices : public EngineSystem {
 public:
  explicit OnlineServices(OnlineSettings settings);
  ~OnlineServices() override;

  // The running engine's; an InvalidOperationError when the game has none.
  static OnlineServices& Current();

  const OnlineSettings& settings() const { return settings_; }
  BackendClient& client() { return client_; }
  PlayFabAPI_Authentication& authentication() { return authentication_; }

 private:
  OnlineSettings settings_;
  BackendClient client_;
  PlayFabAPI_Authentication authentication_;
};

}  // namespace lm
