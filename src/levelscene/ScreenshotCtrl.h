#pragma once

#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Renderer.h"

namespace lm {

class Texture2D;
class ThumbnailCtrl;

// Takes the level's thumbnail: on request, after its camera has drawn, it copies a 2:1
// rectangle in the middle of the screen, scales it to 512 x 256 and shows it in the
// confirmation dialog.
class ScreenshotCtrl : public Component {
  LM_COMPONENT(ScreenshotCtrl, Component)

 public:
  static constexpr std::array<int, 2> kThumbnailSize{512, 256};

  // Told when the picture is ready.
  Ref<ThumbnailCtrl> thumbnailCtrl;
  // Shows the captured picture in the dialog, as its material's main texture.
  Ref<Renderer> screenShotDisplay;

  // A capture after the camera's next drawing; a second request before it only measures the
  // screen again.
  void StartScreenshot();
  // The screen area that a capture copies (x, y, width, height in pixels from the lower-left
  // corner): 512 x 256 at a screen height of 768 and in proportion to it, in the middle of the
  // screen, and never wider than the screen.
  static glm::vec4 CaptureRect(glm::ivec2 screen);
  glm::vec4 GetRectScreenshot() const { return rectScreenshot; }
  bool IsPending() const { return takeScreenshot; }
  // The last captured picture, or none.
  std::shared_ptr<Texture2D> GetScreenshot() const;

 protected:
  void OnPostRender(Camera& camera) override;

 private:
  std::array<int, 2> screenshotRes = kThumbnailSize;
  glm::vec4 rectScreenshot{0.0f};
  bool takeScreenshot = false;
};

}  // namespace lm
