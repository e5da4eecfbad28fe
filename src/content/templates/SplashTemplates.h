#pragma once

#include <glm/glm.hpp>

#include "content/templates/TemplateBuilder.h"

namespace lm {

class Camera;
class GameObject;
class ProgressBar;

// What the start-up shows: the maker's splash, the game's title and the load bar, centred on
// the origin, under a camera that fits them on any screen shape.
class SplashTemplates {
 public:
  using Style = TemplateBuilder::Style;

  // At least this much height shows, and the title's width with a margin on narrow screens.
  static constexpr float kMinCameraSize = 5.0f;
  static constexpr float kShownWidth = 9.0f;
  static constexpr float kBarLength = 6.0f;
  static constexpr float kBarY = -2.6f;

  // The scene's main camera over a sky, sized for the screen as it is now.
  static Camera* MakeCamera();
  // The style of the splash parts under that camera.
  static Style StyleFor(const Camera& camera);

  static GameObject* Studio(const Style& style);
  // The title art first: it is the picture that fades in.
  static GameObject* Title(const Style& style);
  // A gold bar in a groove, filling from the left, its percentage under it.
  static ProgressBar* LoadBar(const Style& style);
};

}  // namespace lm
