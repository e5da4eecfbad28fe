#pragma once

#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"

namespace lm {

class Collider;
class GameObject;

// The relay between the input dispatcher and an object that wants pointer input: it sits on the
// object whose collider catches the pointer's ray and passes the dispatcher's decisions on by
// name ("OnInputDownReceived", "OnInputUpReceived", "OnInputHoverReceived", each with the hit
// flag) to `callOnObj`, or to its own object when that is none.
class InputReceiver : public Component {
  LM_COMPONENT(InputReceiver, Component)

 public:
  Ref<GameObject> callOnObj;
  bool isActive = true;
  // The collider on the relay's own object, found when the relay is created.
  Ref<Collider> inputCollider;

  void setInputActiveState(bool state) { setInputActiveState(state, false); }
  // Also switches the collider on or off when `adjustCollider` is set; tells the target
  // "OnInputActiveStateChange" every time, changed or not.
  void setInputActiveState(bool state, bool adjustCollider);
  bool getInputActiveState() const { return isActive; }
  Collider* getCollider() const { return inputCollider.Get(); }

  // Each sends its message only while the relay is active, and answers whether it was.
  bool OnInputDownHit() { return Relay("OnInputDownReceived", true); }
  bool OnInputDownMiss() { return Relay("OnInputDownReceived", false); }
  bool OnInputUpHit() { return Relay("OnInputUpReceived", true); }
  bool OnInputUpMiss() { return Relay("OnInputUpReceived", false); }
  bool OnInputHoverHit() { return Relay("OnInputHoverReceived", true); }
  bool OnInputHoverMiss() { return Relay("OnInputHoverReceived", false); }

 protected:
  void Awake() override;

 private:
  bool Relay(std::string_view message, bool didHit);
  void Send(std::string_view message, bool value);
};

}  // namespace lm
