#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"

namespace lm {

class GameObject;

// Screen shapes a layout can be designed for.
enum class KTRAspectRatio {
  Aspect3by4 = 0,
  Aspect4by3 = 1,
  Aspect5by4 = 2,
  Aspect9by16 = 3,
  Aspect16by9 = 4,
  Aspect16by10 = 5,
};

// Width over height of the shape; 0 for a value outside the list.
constexpr float AspectRatioValue(KTRAspectRatio ratio) {
  switch (ratio) {
    case KTRAspectRatio::Aspect3by4:
      return 0.75f;
    case KTRAspectRatio::Aspect4by3:
      return 1.3333334f;
    case KTRAspectRatio::Aspect5by4:
      return 1.25f;
    case KTRAspectRatio::Aspect9by16:
      return 0.5625f;
    case KTRAspectRatio::Aspect16by9:
      return 1.7777778f;
    case KTRAspectRatio::Aspect16by10:
      return 1.6f;
  }
  return 0.0f;
}

// Pins screen elements to places relative to the camera's visible area, so that a layout made
// for one screen shape fits phones of any shape. Each element's place is given in units of the
// camera's half-width and half-height: (0, 0) the centre, (1, 1) the upper-right corner (or of
// the safe area's, see withinSafeArea).
class UIToScreen : public Component {
  LM_COMPONENT(UIToScreen, Component)

 public:
  Ref<Camera> cameraForSetup;   // none: the main camera
  bool setupObjRatios = false;  // a designer's switch kept with the set-up; not read here
  bool useWidth = true;
  bool useHeight = true;
  std::vector<Ref<Transform>> screenObjsToUpdate;
  std::vector<glm::vec2> ratioToCamSize;  // one per element, at the same index
  std::vector<Ref<GameObject>> onStartCallObjs;
  std::vector<Ref<GameObject>> onDoneCallObjs;
  // The screen shape the layout was made for; the fitting works from the screen as it is.
  KTRAspectRatio currentAspectRatio = KTRAspectRatio::Aspect3by4;
  bool useStartAsUpdate = false;
  // On these axes the ratios are of the safe area (ScreenLayout) instead of the whole view, so
  // that what hugs an edge keeps clear of a phone's rounded corners and cut-outs.
  glm::bvec2 withinSafeArea{false, false};

  // For callers that report a scene load or a change of the screen's size.
  void OnNewSceneLoaded() { Fit(); }
  void OnScreenChange() { Fit(); }

  static void DeclareMessages(MessageTable::Builder<UIToScreen>& m) {
    m.Add("OnNewSceneLoaded", &UIToScreen::OnNewSceneLoaded);
    m.Add("OnScreenChange", &UIToScreen::OnScreenChange);
  }

 protected:
  void Start() override;

 private:
  void Fit();
  void Place(const Camera& camera);
};

}  // namespace lm
