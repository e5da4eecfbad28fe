#pragma once

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/text/TextLabel.h"
#include "framework/ui/DialogBgCreator.h"
#include "framework/ui/KTRButton3D.h"

namespace lm {

// One shown alert: a panel with a title, a message and an OK button, seen through a camera of
// its own that draws above every scene camera. Made from a template by the alert manager.
// Every frame (the screen may turn while it shows) it takes the wide arrangement where that
// fits across the camera at its least size, else the narrow one, and the camera shows the
// arrangement's panel whole with `margin` around it: a narrow screen (a phone held upright)
// sees more above and below rather than less across.
class AlertPanel : public Component {
  LM_COMPONENT(AlertPanel, Component)

 public:
  // Where the parts stand, in the panel's own units.
  struct Arrangement {
    glm::vec2 panelSize{0.0f};
    glm::vec2 titleAt{0.0f};
    glm::vec2 titleBox{0.0f};
    glm::vec2 messageAt{0.0f};
    glm::vec2 messageBox{0.0f};
    glm::vec2 okAt{0.0f};
  };

  Ref<Camera> camera;
  Ref<TextLabel> textTitle;
  Ref<TextLabel> textMessage;
  Ref<KTRButton3D> btnOk;
  Ref<DialogBgCreator> background;
  Ref<BoxCollider> shield;  // keeps taps on the panel from the backdrop's answer
  Arrangement wide;
  Arrangement narrow;
  float leastCameraSize = 5.0f;
  float margin = 0.5f;

  bool narrowInUse() const { return narrowInUse_; }

 protected:
  void Awake() override { Fit(); }
  void LateUpdate() override { Fit(); }

 private:
  void Fit();
  void Arrange(const Arrangement& a);

  bool narrowInUse_ = false;
};

}  // namespace lm
