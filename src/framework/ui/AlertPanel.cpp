#include "framework/ui/AlertPanel.h"

#include <algorithm>

namespace lm {

void AlertPanel::Fit() {
  if (!camera || fitSize.x <= 0.0f || fitSize.y <= 0.0f) return;
  const float aspect = camera->aspect();
  if (!(aspect > 0.0f)) return;
  camera->orthographicSize = std::max(fitSize.y / 2, fitSize.x / 2 / aspect);
}

}  // namespace lm
