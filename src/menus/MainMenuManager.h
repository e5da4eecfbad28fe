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
// it switches between the screens (the browser first), opens the settings and keeps the
// templates of the dialogs.
class MainMenuManager : public Component {
  LM_COMPONENT(MainMenuManager, Component)

 public:
  // In front of the screens' widgets.
  static constexpr float kDialogDepth = -2.0f;

  // The menu's camera; dialogs take their input through it.
  Ref<Camera> cameraUI;
  Ref<DialogSettings> settingsDialogPrefab;
  Ref<DialogNameLevel> nameLevelDialog;
  Ref<ScreenMain> screenMain;
  Ref<ScreenPlay> screenPlay;

  void OpenScreenMain();
  void OpenScreenPlay();
  void OpenSettings();
  // A copy of the level-name dialog in front of the menu, not opened yet.
  DialogNameLevel* CreateNameLevelDialog() const;

 protected:
  void Start() override;

 private:
  glm::vec3 DialogPlace() const;
};

}  // namespace lm
