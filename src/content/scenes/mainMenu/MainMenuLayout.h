#pragma once

#include <glm/glm.hpp>

#include "content/templates/TemplateBuilder.h"

namespace lm {

class GameObject;
class ScreenMain;
class ScreenPlay;

// The measures of the main menu on the screen as it is: cameras over the same place, one for the
// level grid that shows 24 units of height (as the scroll controller expects), one for the rest
// (title screen, header, account bar) that shows at least 10 units of height and the dialogs'
// width, and one of that same size for the dialogs, drawn after both, so that a dialog's
// backdrop dims the whole screen.
struct MainMenuLayout {
  static constexpr float kGridCameraSize = 12.0f;
  static constexpr float kMinUiCameraSize = 5.0f;
  static constexpr float kUiShownWidth = 9.4f;
  // The header's least height, in the interface camera's units; on a phone it grows to hold
  // thumb-sized buttons under the safe area's top.
  static constexpr float kHeaderHeight = 1.6f;
  static constexpr int kGridLayer = 1;
  static constexpr int kUiLayer = 2;
  static constexpr int kDialogLayer = 3;

  // For the screen's current size.
  static MainMenuLayout ForScreen();

  float aspect = 16.0f / 9.0f;
  float uiCameraSize = kMinUiCameraSize;
  // In the interface camera's units: half the safe area (ScreenLayout) about the screen's
  // middle, the side of a thumb-sized button, a button's side (never below the icon buttons'
  // own nor a thumb's) and the header's height.
  glm::vec2 safeHalf{5.0f * 16.0f / 9.0f, 5.0f};
  float thumbSide = 0.5f;
  float buttonSide = 1.0f;
  float headerHeight = kHeaderHeight;

  float uiHalfWidth() const { return uiCameraSize * aspect; }
  float gridHalfWidth() const { return kGridCameraSize * aspect; }
  // The grid's window: below the header down to the screen's bottom edge.
  float gridTop() const { return kGridCameraSize - headerHeight * kGridCameraSize / uiCameraSize; }
  // The middle of the header's buttons, down from the screen's top.
  float headerButtonsDown() const;
  float gridBottom() const { return -kGridCameraSize; }
  // A margin at either side.
  float gridContentWidth() const { return 2.0f * gridHalfWidth() - 1.0f; }

  TemplateBuilder::Style uiStyle() const;
  // The interface's, on the dialogs' layer.
  TemplateBuilder::Style dialogStyle() const;
  TemplateBuilder::Style gridStyle() const;

  // The title screen: title art, play, tutorial and settings, the legal pages, the store page and
  // (off phones and pages) quitting; `gameCtrl` receives what the start-up controller answers.
  ScreenMain* TitleScreen(GameObject* gameCtrl) const;
  // The browser: the header (back, title, settings) that also masks the grid's top, the levels'
  // scroll zone, the delete question and the account bar, whose buttons call the sign-in on
  // `account`.
  ScreenPlay* BrowserScreen(GameObject& account) const;
};

}  // namespace lm
