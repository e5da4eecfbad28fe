#include "content/scenes/mainMenu/SignInUnavailable.h"

#include <string>

#include "framework/services/Global.h"
#include "framework/services/KTRGameText.h"
#include "framework/ui/AlertManager.h"
#include "online/OnlineServices.h"

namespace lm {
namespace {

std::string GameText(const std::string& textId) {
  const KTRGameText* text = Global::gameText.Get();
  return text != nullptr ? text->getText(text->getTextFromIDTag() + textId) : textId;
}

}  // namespace

bool SignInUnavailable::SignInAvailable() {
  const OnlineServices* services = OnlineServices::Find();
  return services == nullptr || services->signInAvailable();
}

void SignInUnavailable::OnBtnSignInUnavailable() {
  if (alertManager) alertManager->ShowAlert(GameText(kButtonText), GameText(kMessageText));
}

}  // namespace lm
