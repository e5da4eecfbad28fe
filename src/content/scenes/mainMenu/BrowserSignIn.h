#pragma once

namespace lm {

class GameObject;
class ScreenPlay;
class Transform;
struct MainMenuLayout;

// The level browser's account bar: a band along the screen's bottom with the Apple and Google
// sign-in buttons (where this device can sign no one in, both say so instead). The sign-in with its
// account-transfer check and its alerts lives on an object of the menu's own, where the buttons
// call it by name: a new layout of the browser (a turned phone) makes new buttons, and the sign-in
// in progress and the alert on show carry on.
struct BrowserSignIn {
  // The bar's least height, in the interface camera's units; on a phone it grows to hold
  // thumb-sized buttons over the safe area's bottom.
  static constexpr float kBarHeight = 1.4f;

  // The bar's height on the screen of the layout, in the interface camera's units.
  static float BarHeight(const MainMenuLayout& layout);

  // The object with the sign-in and the alerts, in the running scene.
  static GameObject* MakeAccount();
  // Adds the bar to the browser's `content`, its buttons calling the sign-in on `account`.
  static void Add(ScreenPlay& screen, Transform& content, const MainMenuLayout& layout,
                  GameObject& account);
};

}  // namespace lm
