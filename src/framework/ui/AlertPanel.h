#pragma once

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/text/TextLabel.h"
#include "framework/ui/KTRButton3D.h"

namespace lm {

// One shown alert: a panel with a title, a message and an OK button, seen through a camera of
// its own that draws above every scene camera. Made from a template by the alert manager. The
// camera shows at least `fitSize` around the panel, on any screen: a narrow one (a phone held
// upright) sees more above and below rather than less across.
class AlertPanel : public Component {
  LM_COMPONENT(AlertPanel, Component)

 public:
  Ref<Camera> camera;
  Ref<TextLabel> textTitle;
  Ref<TextLabel> textMessage;
  Ref<KTRButton3D> btnOk;
  glm::vec2 fitSize{0.0f};

 protected:
  void Awake() override { Fit(); }
  // The screen may turn while the alert shows.
  void LateUpdate() override { Fit(); }

 private:
  void Fit();
};

}  // namespace lm
