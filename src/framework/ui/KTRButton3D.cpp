#include "framework/ui/KTRButton3D.h"

#include "engine/object/Messages.h"
#include "engine/object/ObjectStore.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameText.h"

namespace lm {
namespace {
constexpr const char* kCheckShowPopUp = "CheckShowPopUp";
}  // namespace

void KTRButton3D::Awake() {
  Enable();
  if (usePopUpTextAsTag && Global::gameText)
    popUpText = Global::gameText->getText(Global::gameText->getTextFromIDTag() + popUpText);
}

void KTRButton3D::OnInputDownReceived(bool didHit) {
  if (!isInputActive || !isActive) return;
  if (broadcastInputEvents && callFunctionOn)
    SendMessage(*callFunctionOn, inputDownEvent, didHit, Receiver::NotRequired);
  if (didHit) {
    if (popUpPrefab) RestartPopUpCountdown(false);
    Press();
  } else {
    // The pointer left: spring back; a pop-up shown or on its way stays.
    Unpress();
  }
}

void KTRButton3D::OnInputUpReceived(bool didHit) {
  if (!isInputActive || !isActive) return;
  if (broadcastInputEvents && callFunctionOn)
    SendMessage(*callFunctionOn, inputUpEvent, didHit, Receiver::NotRequired);
  ClosePopUp();
  if (popUpPrefab) StopPopUpCountdown();
  Unpress();
  if (!isEnabled || !didHit) return;
  if (audioEffect) audioEffect->Play();
  // Last of all: the handler may close the screen this button is on.
  Click();
}

void KTRButton3D::OnInputHoverReceived(bool didHit) {
  if (!isInputActive || !isActive) return;
  if (didHit) {
    if (popUpPrefab) RestartPopUpCountdown(true);
  } else {
    if (popUpPrefab) StopPopUpCountdown();
    ClosePopUp();
  }
}

void KTRButton3D::OnInputActiveStateChange(bool state) {
  isInputActive = state;
  RefreshVisual();
  ClosePopUp();
  if (popUpPrefab) StopPopUpCountdown();
}

void KTRButton3D::Enable() {
  isEnabled = true;
  if (animCtrl) animCtrl->Play(enableHash);
}

void KTRButton3D::Disable() {
  isEnabled = false;
  if (animCtrl) animCtrl->Play(disableHash);
}

void KTRButton3D::SetActiveState(bool state) {
  isActive = state;
  RefreshVisual();
}

// An active button whose input was switched off mid-press must not stay sunk.
void KTRButton3D::RefreshVisual() {
  if (isActive && !isInputActive) Unpress();
}

void KTRButton3D::Press() {
  if (!transParent) return;
  glm::vec3 p = transParent->localPosition();
  p.z = depressDistance;
  transParent->SetLocalPosition(p);
  transParent->SetLocalScale(depressScale);
}

void KTRButton3D::Unpress() {
  if (!transParent) return;
  glm::vec3 p = transParent->localPosition();
  p.z = 0.0f;
  transParent->SetLocalPosition(p);
  transParent->SetLocalScale(glm::vec3(1.0f));
}

void KTRButton3D::RestartPopUpCountdown(bool isHover) {
  StopPopUpCountdown();
  StartCoroutine(CheckShowPopUp(isHover), kCheckShowPopUp);
}

void KTRButton3D::StopPopUpCountdown() {
  StopCoroutine(kCheckShowPopUp);
}

Routine KTRButton3D::CheckShowPopUp(bool isHover) {
  const float delay = isHover ? popUpHoverWait : popUpWait;
  if (delay > 0.0f) co_await WaitForSeconds(delay);
  ShowPopUp();
}

void KTRButton3D::ShowPopUp() {
  if (popUp || !popUpPrefab) return;
  PopUp* shown = Instantiate(*popUpPrefab, &transform());
  shown->transform().SetLocalPosition(popUpOffset);
  popUp = shown;
  shown->Open(popUpText);
}

void KTRButton3D::ClosePopUp() {
  if (!popUp) return;
  PopUp* closing = popUp.Get();
  popUp = nullptr;
  closing->Close();
}

void KTRButton3D::Click() {
  if (function.empty()) return;
  GameObject& target = callFunctionOn ? *callFunctionOn : gameObject();
  if (argument.empty()) {
    SendMessage(target, function, {}, Receiver::Required);
  } else {
    SendMessage(target, function, argument, Receiver::Required);
  }
}

}  // namespace lm
