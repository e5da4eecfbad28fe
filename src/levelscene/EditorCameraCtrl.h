#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/routines/Routine.h"
#include "engine/text/TextLabel.h"
#include "levelscene/UICtrl.h"

namespace lm {

// The editor's camera on the level screen: its arrow buttons move it, its zoom button cycles its
// size and the label beside it says the zoom, and it keeps the view that a test play takes over.
class EditorCameraCtrl : public Component {
  LM_COMPONENT(EditorCameraCtrl, Component)

 public:
  // How far one press of a camera button moves the editor's camera.
  static constexpr float kCamStep = 4.0f;

  // The level camera, which play's follow camera also is.
  Ref<Camera> placementCamera;
  Ref<TextLabel> textCamZoom;

  static void DeclareMessages(MessageTable::Builder<EditorCameraCtrl>& m) {
    m.Add("OnBtnMoveCamL", &EditorCameraCtrl::OnBtnMoveCamL);
    m.Add("OnBtnMoveCamR", &EditorCameraCtrl::OnBtnMoveCamR);
    m.Add("OnBtnMoveCamU", &EditorCameraCtrl::OnBtnMoveCamU);
    m.Add("OnBtnMoveCamD", &EditorCameraCtrl::OnBtnMoveCamD);
    m.Add("OnBtnZoom", &EditorCameraCtrl::OnBtnZoom);
  }

  void OnBtnMoveCamL() { MoveCam({-kCamStep, 0.0f}); }
  void OnBtnMoveCamR() { MoveCam({kCamStep, 0.0f}); }
  void OnBtnMoveCamU() { MoveCam({0.0f, kCamStep}); }
  void OnBtnMoveCamD() { MoveCam({0.0f, -kCamStep}); }
  // Sizes 12, 24, 6 in turn.
  void OnBtnZoom();
  void RefreshZoomLabel();
  // Remembers the camera's position and size before a test play moves and sizes it, and puts
  // them back when the play ends.
  void KeepView();
  void RestoreView();

  // "x" and 12 over the camera's size, in the player's number format: x1, x2, x0.5.
  static std::string ZoomText(float camSize, const std::string& decimalPoint);

 protected:
  void Start() override;

 private:
  void MoveCam(glm::vec2 by);
  Routine RefreshZoomLabelWhenTextIsLoaded();

  glm::vec3 placementCamLastPos{0.0f};
  float placementCamLastSize = UICtrl::kPlayCamSize;
};

}  // namespace lm
