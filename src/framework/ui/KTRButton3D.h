#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routines/Routine.h"
#include "engine/text/TextLabel.h"
#include "framework/services/KTRAudioTransmitter.h"
#include "framework/ui/PopUp.h"

namespace lm {

class Collider;
class GameObject;

// A press button in the scene: while held its moving part sinks by `depressDistance` and takes
// `depressScale`; released on itself it calls `function` by name on its target, with
// `argument` when there is one. It can also forward its raw presses and releases, and show a
// pop-up a while after a press or a hover.
class KTRButton3D : public Component {
  LM_COMPONENT(KTRButton3D, Component)

 public:
  // The button's collider; the button's own logic does not read it.
  Ref<Collider> inputCollider;
  // Called on a click; empty: no call.
  std::string function;
  std::string argument;
  // Target of the click and of forwarded input; none: the click goes to the button's object.
  Ref<GameObject> callFunctionOn;
  std::vector<Ref<SpriteRenderer>> srsBtn;
  Ref<TextLabel> textBtn;
  // Disabled buttons still move but do nothing on release.
  bool isEnabled = true;
  float depressDistance = 0.3f;
  glm::vec3 depressScale{1.0f};
  int enableHash = Animator::StringToHash("Enable");
  int disableHash = Animator::StringToHash("Disable");
  Ref<Animator> animCtrl;
  // The moving part; without it the button does not move.
  Ref<Transform> transParent;
  // A pop-up template; without it no pop-up logic runs.
  Ref<PopUp> popUpPrefab;
  Ref<PopUp> popUp;
  float popUpWait = 0.0f;
  float popUpHoverWait = 0.2f;
  glm::vec3 popUpOffset{0.0f};
  // The pop-up's text, or a text id when `usePopUpTextAsTag` is set.
  std::string popUpText;
  bool usePopUpTextAsTag = false;
  bool broadcastInputEvents = false;
  std::string inputUpEvent = "OnInputUp";
  std::string inputDownEvent = "OnInputDown";
  Ref<KTRAudioTransmitter> audioEffect;

  static void DeclareMessages(MessageTable::Builder<KTRButton3D>& m) {
    m.Add("OnInputDownReceived", &KTRButton3D::OnInputDownReceived);
    m.Add("OnInputUpReceived", &KTRButton3D::OnInputUpReceived);
    m.Add("OnInputHoverReceived", &KTRButton3D::OnInputHoverReceived);
    m.Add("OnInputActiveStateChange", &KTRButton3D::OnInputActiveStateChange);
  }

  void OnInputDownReceived(bool didHit);
  void OnInputUpReceived(bool didHit);
  void OnInputHoverReceived(bool didHit);
  void OnInputActiveStateChange(bool state);
  void Enable();
  void Disable();
  void SetActiveState(bool state);
  // Replaces the pop-up's text as it is, without looking an id up.
  void SetPopUpText(const std::string& text) { popUpText = text; }

 protected:
  void Awake() override;

  // Follows the input relay's active state.
  bool isInputActive = true;
  // The button's own on/off switch.
  bool isActive = true;

 private:
  void RefreshVisual();
  void Press();
  void Unpress();
  void RestartPopUpCountdown(bool isHover);
  void StopPopUpCountdown();
  Routine CheckShowPopUp(bool isHover);
  void ShowPopUp();
  void ClosePopUp();
  void Click();
};

}  // namespace lm
