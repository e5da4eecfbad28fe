#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "framework/ui/ScrollInputCtrl.h"
#include "framework/ui/ScrollZone.h"
#include "framework/ui/UIToScreen.h"
#include "levelscene/LevelManager.h"

namespace lm {

// Keeps the level screen's controls whole on a screen of any shape, and again whenever the
// screen changes: the interface cameras show at least `minVisible` units (a phone held upright
// sees more height, so that the controls still fit across), the fitters pin the corners anew,
// the palette scrolls over the height now visible, following the finger, and the zoom and the
// editor's notice go where there is room for them; then play's view is fitted to the new screen
// as well.
class LevelScreenFit : public Component {
  LM_COMPONENT(LevelScreenFit, Component)

 public:
  std::vector<Ref<Camera>> uiCameras;
  std::vector<Ref<UIToScreen>> fitters;
  Ref<ScrollZone> palette;
  Ref<ScrollInputCtrl> scrollInput;
  glm::vec2 minVisible{7.6f, 10.0f};
  // The editor's zoom (its button and label): in the right-hand column, or, on a screen whose
  // safe area is lower than `zoomColumnHeight` units, in the top row.
  Ref<Transform> zoom;
  glm::vec2 zoomInColumn{0.0f};
  glm::vec2 zoomInTopRow{0.0f};
  float zoomColumnHeight = 0.0f;
  // The editor's notice, from the safe area's middle: between the palette and the controls on
  // the right on a safe area at least `noticeBesideWidth` units wide, else right of the palette
  // between the controls above and below it.
  Ref<Transform> notice;
  glm::vec2 noticeBeside{0.0f};
  glm::vec2 noticeBelow{0.0f};
  float noticeBesideWidth = 0.0f;
  Ref<LevelManager> lvlMngr;

  // Half the visible height that a screen of that shape needs.
  static float CameraSizeFor(glm::vec2 minVisible, float aspect);

 protected:
  // After every Start, so that the scroll input has measured the screen.
  void LateUpdate() override;

 private:
  void Fit();
  void FitPalette(float cameraSize);
  void PlaceZoom(float cameraSize);
  void PlaceNotice(float cameraSize);
  // The safe area's size in the interface's units.
  glm::vec2 SafeUnits(float cameraSize) const;

  glm::ivec2 fittedScreen{0};
};

}  // namespace lm
