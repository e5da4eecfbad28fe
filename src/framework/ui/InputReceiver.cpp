#include "framework/ui/InputReceiver.h"

#include "engine/core/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"

namespace lm {

void InputReceiver::Awake() {
  inputCollider = GetComponent<Collider>();
  if (!inputCollider) Debug::LogWarning("ERROR: no collider on InputReceiver: " + name());
}

void InputReceiver::setInputActiveState(bool state, bool adjustCollider) {
  isActive = state;
  if (adjustCollider && inputCollider) inputCollider->SetEnabled(state);
  Send("OnInputActiveStateChange", state);
}

bool InputReceiver::Relay(std::string_view message, bool didHit) {
  if (!isActive) return false;
  Send(message, didHit);
  return true;
}

void InputReceiver::Send(std::string_view message, bool value) {
  GameObject& target = callOnObj ? *callOnObj : gameObject();
  SendMessage(target, message, value, Receiver::NotRequired);
}

}  // namespace lm
