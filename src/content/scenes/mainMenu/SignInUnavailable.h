#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace lm {

class AlertManager;

// Answers the account bar's buttons where this device can sign no one in (a hosted backend and
// no platform sign-in): an alert says so, and nothing is sent anywhere.
class SignInUnavailable : public Component {
  LM_COMPONENT(SignInUnavailable, Component)

 public:
  static constexpr const char* kButtonText = "signInUnavailable_Text";
  static constexpr const char* kMessageText = "signInUnavailableInfo_Text";

  Ref<AlertManager> alertManager;

  static void DeclareMessages(MessageTable::Builder<SignInUnavailable>& m) {
    m.Add("OnBtnSignInUnavailable", &SignInUnavailable::OnBtnSignInUnavailable);
  }

  // Whether the running game's online services have sign-in providers; true without services,
  // whose sign-in says for itself that it is off.
  static bool SignInAvailable();

  void OnBtnSignInUnavailable();
};

}  // namespace lm
