#pragma once

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "framework/ui/ScreenLayout.h"
#include "menus/MainMenuManager.h"

namespace lm {

class GameObject;
class KTRAudioTransmitter;
class LevelSelectEntry;
class ScrollInputCtrl;

// Lays the main menu out again when the window's size changes (a resized window, a turned
// phone): the screen layout tells it, and it makes the title screen and the browser anew with
// the measures of the screen as it is now, the same way the scene makes them at load. What the
// player had stays: the screen shown, the selected level and, as far as the grid still reaches,
// the scroll of the levels. A window dragged to a new size is laid out once it holds that size
// for kSettleSeconds, not at every size it passes through (each layout leaves its templates
// until the game ends).
class MainMenuFit : public Component {
  LM_COMPONENT(MainMenuFit, Component)

 public:
  Ref<MainMenuManager> menu;
  Ref<ScreenLayout> screenLayout;
  Ref<GameObject> gameCtrl;
  // The sign-in and the alerts, which every layout of the browser shares.
  Ref<GameObject> account;
  static constexpr float kSettleSeconds = 0.1f;

  // The size the screens were made for.
  glm::ivec2 builtFor{0};

  static void DeclareMessages(MessageTable::Builder<MainMenuFit>& m) {
    m.Add("OnScreenLayout", &MainMenuFit::OnScreenLayout);
  }

  // Makes the title screen and the browser for the current screen and hands them to `menu`,
  // both closed; the browser's grid takes its input from `scroll`, clicks with `sound` and
  // copies `entry` for each level; its account bar calls the sign-in on `account`. The menu's
  // cameras take the screen's size.
  static void MakeScreens(MainMenuManager& menu, GameObject* gameCtrl, GameObject& account,
                          ScrollInputCtrl* scroll, KTRAudioTransmitter* sound,
                          LevelSelectEntry* entry);
  void OnScreenLayout();

 protected:
  void Update() override;

 private:
  void Rebuild();

  float settled_ = 0.0f;
};

}  // namespace lm
