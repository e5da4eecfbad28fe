#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "framework/services/KTRAudioTransmitter.h"
#include "framework/ui/InputManager.h"
#include "framework/ui/InputReceiver.h"
#include "support/CallRecorder.h"
#include "support/EngineTest.h"

namespace lm::test {

// Writes down the input messages that reach its object, in order: "down true", "up false",
// "hover true", "active false".
using MessageLog =
    CallRecorder<Call<"OnInputDownReceived", bool, "down">, Call<"OnInputUpReceived", bool, "up">,
                 Call<"OnInputHoverReceived", bool, "hover">,
                 Call<"OnInputActiveStateChange", bool, "active">>;

// A scene with an input dispatcher looking through one camera (size 5 at z = -10, on layer
// 0), boxes with relays in front of it, and a primary pointer that goes to world points.
class PointerScene : public EngineTest {
 protected:
  PointerScene();

  // A camera looking along +z from (x, y, -10) on `layer`.
  Camera* AddCamera(const std::string& name, int layer, glm::vec2 at = {0.0f, 0.0f});
  // A box of `size` centred on `at` (z = 0) on `layer`, with a relay; none: without one.
  GameObject* AddBox(const std::string& name, glm::vec2 at, glm::vec2 size = {1.0f, 1.0f},
                     int layer = 0);
  InputReceiver* AddRelay(const std::string& name, glm::vec2 at, glm::vec2 size = {1.0f, 1.0f},
                          int layer = 0);
  // A relay whose messages are written down on its own object.
  MessageLog* AddLoggedRelay(const std::string& name, glm::vec2 at, glm::vec2 size = {1.0f, 1.0f});

  // A sound emitter with a clip of a second, not playing.
  KTRAudioTransmitter* AddSound(const std::string& name);

  // Screen pixels of a world point, through the first camera.
  glm::vec2 Pixel(glm::vec2 world) const;
  // Each queues its events and runs one frame.
  void PressAt(glm::vec2 world);
  void MoveTo(glm::vec2 world);
  void ReleaseAt(glm::vec2 world);
  void PressAtPixel(glm::vec2 pixel);
  void ReleaseAtPixel(glm::vec2 pixel);

  InputManager* input_ = nullptr;
  Camera* camera_ = nullptr;
};

}  // namespace lm::test
