#include "levelscene/EditorCameraCtrl.h"

#include <fmt/format.h>

#include "framework/services/Global.h"
#include "framework/services/KTRGameText.h"

namespace lm {
namespace {

constexpr const char* kDecimalPointId = "getTextFromID->decimalPoint_Text";
// At zoom x1 the editor shows what a play on a wide screen shows.
constexpr float kZoomOne = UICtrl::kPlayCamSize;

bool TextIsLoaded() {
  return Global::gameText && Global::gameText->textLoaded;
}

}  // namespace

void EditorCameraCtrl::Start() {
  if (!TextIsLoaded()) StartCoroutine(RefreshZoomLabelWhenTextIsLoaded());
}

Routine EditorCameraCtrl::RefreshZoomLabelWhenTextIsLoaded() {
  while (!TextIsLoaded())
    co_await NextFrame();
  RefreshZoomLabel();
}

void EditorCameraCtrl::MoveCam(glm::vec2 by) {
  if (placementCamera) placementCamera->transform().Translate({by, 0.0f});
}

void EditorCameraCtrl::OnBtnZoom() {
  if (!placementCamera) return;
  const float s = placementCamera->orthographicSize;
  placementCamera->orthographicSize = s < kZoomOne   ? kZoomOne
                                      : s > kZoomOne ? kZoomOne / 2.0f
                                                     : kZoomOne * 2.0f;
  RefreshZoomLabel();
}

void EditorCameraCtrl::KeepView() {
  if (!placementCamera) return;
  placementCamLastPos = placementCamera->transform().position();
  placementCamLastSize = placementCamera->orthographicSize;
}

void EditorCameraCtrl::RestoreView() {
  if (!placementCamera) return;
  placementCamera->transform().SetPosition(placementCamLastPos);
  placementCamera->orthographicSize = placementCamLastSize;
}

std::string EditorCameraCtrl::ZoomText(float camSize, const std::string& decimalPoint) {
  const float factor = kZoomOne / camSize;
  std::string number =
      camSize > kZoomOne ? fmt::format("{:.1f}", factor) : fmt::format("{}", factor);
  const size_t point = number.find('.');
  if (point != std::string::npos) number.replace(point, 1, decimalPoint);
  return "x" + number;
}

void EditorCameraCtrl::RefreshZoomLabel() {
  if (!textCamZoom || !placementCamera) return;
  const std::string point = TextIsLoaded() ? Global::gameText->getText(kDecimalPointId) : ".";
  textCamZoom->text = ZoomText(placementCamera->orthographicSize, point);
}

}  // namespace lm
