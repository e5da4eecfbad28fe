#include "levelscene/LevelScreenFit.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "framework/ui/ScreenLayout.h"

namespace lm {

float LevelScreenFit::CameraSizeFor(glm::vec2 minVisible, float aspect) {
  return 0.5f * std::max(minVisible.y, minVisible.x / aspect);
}

void LevelScreenFit::LateUpdate() {
  if (fittedScreen != glm::ivec2(Screen::width(), Screen::height())) Fit();
}

void LevelScreenFit::Fit() {
  fittedScreen = {Screen::width(), Screen::height()};
  if (fittedScreen.x <= 0 || fittedScreen.y <= 0) return;
  const float aspect = static_cast<float>(fittedScreen.x) / static_cast<float>(fittedScreen.y);
  const float size = CameraSizeFor(minVisible, aspect);
  for (const Ref<Camera>& camera : uiCameras) {
    if (camera) camera->orthographicSize = size;
  }
  for (const Ref<UIToScreen>& fitter : fitters) {
    if (fitter) fitter->OnScreenChange();
  }
  FitPalette(size);
  PlaceZoom(size);
  PlaceNotice(size);
  // The play buttons have their new places now.
  if (lvlMngr) lvlMngr->FitPlayView();
}

glm::vec2 LevelScreenFit::SafeUnits(float cameraSize) const {
  const glm::vec4 safe = ScreenLayout::safePixels();
  return glm::vec2(safe.z, safe.w) * 2.0f * cameraSize / static_cast<float>(fittedScreen.y);
}

void LevelScreenFit::PlaceZoom(float cameraSize) {
  if (!zoom) return;
  const glm::vec2 at = SafeUnits(cameraSize).y < zoomColumnHeight ? zoomInTopRow : zoomInColumn;
  zoom->SetLocalPosition({at, zoom->localPosition().z});
}

void LevelScreenFit::PlaceNotice(float cameraSize) {
  if (!notice) return;
  const glm::vec2 at = SafeUnits(cameraSize).x < noticeBesideWidth ? noticeBelow : noticeBeside;
  notice->SetLocalPosition({at, notice->localPosition().z});
}

void LevelScreenFit::FitPalette(float cameraSize) {
  if (!palette) return;
  // The window is the screen's height, in the palette's own units.
  const float visible = 2.0f * cameraSize / palette->transform().lossyScale().y;
  palette->zoneVisibleSize.y = visible;
  palette->UpdateContentSize(palette->contentSize);
  // The scroll input measures a drag in its own units of the screen's height.
  const float measured =
      scrollInput ? scrollInput->screenToWorldFactor * static_cast<float>(fittedScreen.y) : 0.0f;
  if (measured > 0.0f) palette->directionMultipliers.y = visible / measured;
}

}  // namespace lm
