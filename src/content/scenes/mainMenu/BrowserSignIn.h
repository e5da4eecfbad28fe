#pragma once

namespace lm {

class ScreenPlay;
class Transform;
struct MainMenuLayout;

// The level browser's account bar: a band along the screen's bottom with the Apple and Google
// sign-in buttons, and the sign-in with its account-transfer check and alerts on the browser's
// own object, where the buttons call it by name.
struct BrowserSignIn {
  // The bar's least height, in the interface camera's units; on a phone it grows to hold
  // thumb-sized buttons over the safe area's bottom.
  static constexpr float kBarHeight = 1.4f;

  // Adds the bar to the browser's `content` and the sign-in to its object.
  static void Add(ScreenPlay& screen, Transform& content, const MainMenuLayout& layout);
};

}  // namespace lm
