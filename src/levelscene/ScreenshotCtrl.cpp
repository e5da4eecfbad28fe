#include "levelscene/ScreenshotCtrl.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Rounding.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "levelscene/ThumbnailCtrl.h"

namespace lm {

glm::vec4 ScreenshotCtrl::CaptureRect(glm::ivec2 screen) {
  const auto w = static_cast<float>(screen.x);
  const auto h = static_cast<float>(screen.y);
  const float k = h / 768.0f;
  const float aspect =
      static_cast<float>(kThumbnailSize[0]) / static_cast<float>(kThumbnailSize[1]);
  // On a screen held upright the height's share would reach past the sides: the rectangle
  // then spans the width, so that the picture has no blank bands.
  const float width = std::min(k * static_cast<float>(kThumbnailSize[0]), w);
  const float height = width / aspect;
  const float x = RoundHalfToEven(w * 0.5f) - width * 0.5f;
  const float y = RoundHalfToEven(h * 0.5f) - height * 0.5f;
  return {x, y, width, height};
}

void ScreenshotCtrl::StartScreenshot() {
  rectScreenshot = CaptureRect({Screen::width(), Screen::height()});
  takeScreenshot = true;
}

std::shared_ptr<Texture2D> ScreenshotCtrl::GetScreenshot() const {
  return screenShotDisplay ? screenShotDisplay->sharedMaterial().mainTexture : nullptr;
}

void ScreenshotCtrl::OnPostRender(Camera& camera) {
  (void)camera;
  if (!takeScreenshot) return;
  takeScreenshot = false;
  const glm::ivec4 rect(rectScreenshot);
  if (rect.z <= 0 || rect.w <= 0) return;
  auto picture = std::make_shared<Texture2D>(rect.z, rect.w);
  picture->wrapMode = TextureWrapMode::Clamp;
  if (!ScreenCapture::ReadPixels(rect, *picture, 0, 0)) return;  // it logged why
  picture->ScaleBilinear(screenshotRes[0], screenshotRes[1]);
  picture->Apply();
  if (screenShotDisplay) screenShotDisplay->material().mainTexture = std::move(picture);
  if (thumbnailCtrl) thumbnailCtrl->OnScreenshotTaken();
}

}  // namespace lm
