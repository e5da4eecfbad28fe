#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/services/KTRAudioTransmitter.h"
#include "framework/ui/SliderMaxSide.h"

namespace lm {

class GameObject;
struct Sprite;

// A knob dragged along a rail, with a value between 0 and 1. It sits on the knob, which is a
// child of the rail. While dragged it tells `updateCallOnObj` "OnSliderUpdate" every frame and
// "OnSliderInputUp" on release, with itself as the argument.
class KTRSlider : public Component {
  LM_COMPONENT(KTRSlider, Component)

 public:
  // Turns the pointer into a world point; none at creation: the main camera.
  Ref<Camera> useCamera;
  Ref<SpriteRenderer> srSprite;
  std::shared_ptr<Sprite> image;    // at rest
  std::shared_ptr<Sprite> image_d;  // while dragged
  // Played on release.
  Ref<KTRAudioTransmitter> audioInput;
  // The pointer is measured in the rail's frame.
  Ref<Transform> sliderRail;
  // The knob's local x range; it must not be empty.
  float minX = 0.0f;
  float maxX = 0.0f;
  SliderMaxSide sliderMaxSide = SliderMaxSide::positive;
  // The knob's local position at creation: its y and z stay while it moves.
  glm::vec3 basePos{0.0f};
  bool isSliding = false;
  // None at creation: the slider's own object.
  Ref<GameObject> updateCallOnObj;

  static void DeclareMessages(MessageTable::Builder<KTRSlider>& m) {
    m.Add("OnInputDownReceived", &KTRSlider::OnInputDownReceived);
    m.Add("OnInputUpReceived", &KTRSlider::OnInputUpReceived);
  }

  void OnInputDownReceived(bool didHit);
  void OnInputUpReceived(bool didHit);
  // Not clamped, and nobody is told.
  void SetSliderValue(float value);
  float GetSliderValue() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void PlaceKnob(float x);
  void Tell(std::string_view message);
};

}  // namespace lm
