#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace lm {

class GameObject;
class MainMenuManager;

// The title screen: the way to the levels and to the settings (its other buttons call the
// start-up controller by name).
class ScreenMain : public Component {
  LM_COMPONENT(ScreenMain, Component)

 public:
  Ref<MainMenuManager> mainMenuMngr;
  Ref<GameObject> contentParent;

  static void DeclareMessages(MessageTable::Builder<ScreenMain>& m) {
    m.Add("OnBtnPlay", &ScreenMain::OnBtnPlay);
    m.Add("OnBtnSettings", &ScreenMain::OnBtnSettings);
  }

  void Open();
  void Close();
  void OnBtnPlay();
  void OnBtnSettings();
};

}  // namespace lm
