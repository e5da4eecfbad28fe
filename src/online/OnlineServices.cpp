#include "online/OnlineServices.h"

#include "engine/Engine.h"
#include "engine/core/Errors.h"

namespace lm {

OnlineServices::OnlineServices(OnlineSettings settings)
    : settings_(std::move(settings)),
      client_({settings_.titleId, settings_.backendBaseUrl, settings_.timeoutSeconds}),
      authentication_(client_) {}

OnlineServices::~OnlineServices() = default;

OnlineServices& OnlineServices::Current() {
  OnlineServices* services =
      Engine::HasCurrent() ? Engine::Current().GetSystem<OnlineServices>() : nullptr;
  if (services == nullptr) throw InvalidOperationError("The game has no online services");
  return *services;
}

}  // namespace lm
