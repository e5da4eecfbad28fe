#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/text/TextLabel.h"
#include "framework/ui/KTRButton3D.h"

namespace lm {

class GameObject;

// A developer's panel over the game that slows, speeds up, stops and restarts game time: it
// shows the time scale as "x1.0" and a play or pause toggle.
class TimeUICtrl : public Component {
  LM_COMPONENT(TimeUICtrl, Component)

 public:
  static constexpr float kStep = 0.1f;

  Ref<GameObject> contentParent;
  // Opens the panel; hidden while the panel is open.
  Ref<KTRButton3D> btnShow;
  // Its label reads "play" while time stands still and "pause" while it runs.
  Ref<KTRButton3D> btnPlayToggle;
  Ref<TextLabel> textTimeScale;

  static void DeclareMessages(MessageTable::Builder<TimeUICtrl>& m) {
    m.Add("Show", &TimeUICtrl::Show);
    m.Add("Hide", &TimeUICtrl::Hide);
    m.Add("OnBtnPlayToggle", &TimeUICtrl::OnBtnPlayToggle);
    m.Add("OnBtnTimeInc", &TimeUICtrl::OnBtnTimeInc);
    m.Add("OnBtnTimeDec", &TimeUICtrl::OnBtnTimeDec);
  }

  void Show();
  void Hide();
  void OnBtnPlayToggle();
  void OnBtnTimeInc();
  void OnBtnTimeDec();

 private:
  void RefreshTexts();
};

}  // namespace lm
