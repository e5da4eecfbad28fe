#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "framework/ui/InputReceiver.h"
#include "framework/ui/KTRButton3D.h"

namespace lm {

class GameObject;

// Makes a panel that asks the player something or blocks the screen (a dialog, an alert, a
// pause panel) hold the screen while it shows: from the moment it is active in the scene until
// it is switched off or destroyed, nothing outside the top panel (the one shown last) gets the
// pointer. The input dispatcher finds relays among the top panel's colliders alone, the scroll
// input moves only the top panel's zones, and the Back key presses the top panel's way out.
// A screen declares a panel by putting this on the panel's root; the panel is seen through
// `camera`, a camera that draws after every camera under the panel and nothing but the panel
// while it shows, so that the panel's backdrop dims all the screen shows under it.
class ModalPanel : public Component {
  LM_COMPONENT(ModalPanel, Component)

 public:
  // None: the camera of greatest depth that draws the panel's layer.
  Ref<Camera> camera;
  // What Back presses: the panel's Cancel, No, close or OK. None: Back does nothing while the
  // panel shows.
  Ref<KTRButton3D> backButton;

  // The panel shown last that still shows, or none.
  static ModalPanel* Top();
  // Whether `o` may take input now: no panel shows, or `o` is part of the top one.
  static bool Admits(const GameObject& o);
  // Presses the top panel's way out, as a tap on it would; false when no panel shows.
  static bool Back();

  Camera* ViewCamera() const;
  // The relay of the panel's collider nearest along the ray through the screen point; none when
  // the ray meets none of them or the nearest has no relay (a backdrop that only shields).
  InputReceiver* ReceiverAt(glm::vec2 screenPoint) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static std::vector<Ref<ModalPanel>>& Shown();
};

}  // namespace lm
