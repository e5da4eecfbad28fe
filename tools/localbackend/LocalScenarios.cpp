#include "localbackend/LocalScenarios.h"

namespace lm::localbackend {

bool LocalScenarios::Seed(LocalBackend& backend, const std::string& scenario) {
  if (scenario.empty() || scenario == "fresh") {
    backend.SetTitleData("AppTransferInitiated", "false");
    return true;
  }
  if (scenario != "transfer") return false;
  const std::string oldAppleUser = "000777.4f1d2c3b4a5968778695a4b3c2d1e0f1.0713";
  const std::string oldDevice = "pre-transfer-device-0713";
  const std::string oldAccount =
      backend.CreateAccount({{"Custom", oldDevice}, {"Apple", oldAppleUser}});
  backend.SetEntityObject(oldAccount, "customData",
                          {{"isAppleRelinked", false}, {"levelsMade", 12}});
  backend.SetDevAppleUser(backend.DevAppleUser(), 3);
  backend.AddTransferRecord(backend.DevAppleUser(), oldAccount,
                            {{"Apple", oldAppleUser}, {"Custom", oldDevice}});
  backend.SetTitleData("AppTransferInitiated", "true");
  return true;
}

}  // namespace lm::localbackend
