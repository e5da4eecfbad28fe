#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/Input.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "framework/ui/InputReceiver.h"

namespace lm {

class Texture2D;

// The scene's pointer dispatcher: each frame it casts a ray from the pointer through its input
// cameras, finds the relay the pointer is on and drives one press-and-release cycle of the
// primary pointer through the relays' Hit and Miss operations. While a panel holds the screen
// (ModalPanel) the relay is looked for in the top panel alone, through the panel's camera.
class InputManager : public Component {
  LM_COMPONENT(InputManager, Component)

 public:
  // The last entry is tested first.
  std::vector<Ref<Camera>> inputCameras;
  bool isInputActive = true;
  // The virtual button that stands for the primary pointer button.
  std::string useInputTag{Input::kPointerButton};
  // True while no press is in progress.
  bool inputTagFree = true;
  Ref<InputReceiver> receiverHoverOn;
  Ref<InputReceiver> receiverDownOn;
  Ref<InputReceiver> receiverDownOnMissed;
  Ref<InputReceiver> lastUpReceiverHit;
  bool isCustomCursor = false;
  std::shared_ptr<Texture2D> normalTex;
  std::shared_ptr<Texture2D> downTex;
  glm::vec2 cursorHotSpot{0.0f};

  void setInputActiveState(bool state) { isInputActive = state; }
  bool getInputActiveState() const { return isInputActive; }
  // Phones have no cursor: there it does nothing.
  void setCustomCursor(bool state);
  InputReceiver* GetLastUpInputReceiver() const { return lastUpReceiverHit.Get(); }
  void AddInputCamera(Camera* camera);
  void RemoveInputCamera(Camera* camera);
  void SetSingleInputCamera(Camera* camera);
  // Forgets the press in progress without telling its relay.
  void ClearInput();

 protected:
  void Update() override;

 private:
  // The relay the pointer is on, through the last listed camera whose ray hits anything, or in
  // the top panel.
  InputReceiver* Pick(glm::vec2 pointer) const;
  void CheckDown(glm::vec2 pointer);
  void CheckUp(glm::vec2 pointer);
};

}  // namespace lm
