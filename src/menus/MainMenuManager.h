#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"

namespace lm {

class DialogNameLevel;
class DialogSettings;
class ScreenMain;
class ScreenPlay;

// The main menu's screens, the title screen and the level browser, and the dialogs they open:
// it switches between the screens (the browser first, or the title screen when the menu is
// come back to from the tutorial), opens the settings and keeps the templates of the dialogs.
// Back goes from the browser to the title screen, and at the title screen does nothing.
class MainMenuManager : public Component {
  LM_COMPONENT(MainMenuManager, Component)

 public:
  // In front of the screens' widgets.
  static constexpr float kDialogDepth = -2.0f;

  // The menu's camera, and the one of the same size that draws the dialogs after it; dialogs
  // take their input through the latter.
  Ref<Camera> cameraUI;
  Ref<Camera> cameraDialogs;
  Ref<DialogSettings> settingsDialogPrefab;
  Ref<DialogNameLevel> nameLevelDialog;
  Ref<ScreenMain> screenMain;
  Ref<ScreenPlay> screenPlay;
  // The screen to show first is the title screen.
  bool opensOnTitle = false;

  static void DeclareMessages(MessageTable::Builder<MainMenuManager>& m) {
    m.Add("OnBack", &MainMenuManager::OnBack);
  }

  void OpenScreenMain();
  void OpenScreenPlay();
  void OpenSettings();
  // A copy of the level-name dialog in front of the menu, not opened yet.
  DialogNameLevel* CreateNameLevelDialog() const;
  void OnBack();

 protected:
  void Start() override;

 private:
  glm::vec3 DialogPlace() const;
};

}  // namespace lm
