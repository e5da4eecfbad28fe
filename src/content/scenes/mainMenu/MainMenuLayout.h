#pragma once

#include "content/templates/TemplateBuilder.h"

namespace lm {

class GameObject;
class ScreenMain;
class ScreenPlay;

// The measures of the main menu on the screen as it is: two cameras over the same place, one
// for the level grid that shows 24 units of height (as the scroll controller expects), one for
// the rest (title screen, header, dialogs) that shows at least 10 units of height and the
// dialogs' width.
struct MainMenuLayout {
  static constexpr float kGridCameraSize = 12.0f;
  static constexpr float kMinUiCameraSize = 5.0f;
  static constexpr float kUiShownWidth = 9.4f;
  static constexpr float kHeaderHeight = 1.6f;  // in the interface camera's units
  static constexpr int kGridLayer = 1;
  static constexpr int kUiLayer = 2;

  // For the screen's current size.
  static MainMenuLayout ForScreen();

  float aspect = 16.0f / 9.0f;
  float uiCameraSize = kMinUiCameraSize;

  float uiHalfWidth() const { return uiCameraSize * aspect; }
  float gridHalfWidth() const { return kGridCameraSize * aspect; }
  // The grid's window: below the header down to the screen's bottom edge.
  float gridTop() const { return kGridCameraSize - kHeaderHeight * kGridCameraSize / uiCameraSize; }
  float gridBottom() const { return -kGridCameraSize; }
  // A margin at either side.
  float gridContentWidth() const { return 2.0f * gridHalfWidth() - 1.0f; }

  TemplateBuilder::Style uiStyle() const;
  TemplateBuilder::Style gridStyle() const;

  // The title screen: title art, play, tutorial and settings, the legal pages, the store page and
  // (off phones) quitting; `gameCtrl` receives what the start-up controller answers.
  ScreenMain* TitleScreen(GameObject* gameCtrl) const;
  // The browser: the header (back, title, settings) that also masks the grid's top, the levels'
  // scroll zone and the delete question.
  ScreenPlay* BrowserScreen() const;
};

}  // namespace lm
