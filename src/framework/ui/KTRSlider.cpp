#include "framework/ui/KTRSlider.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Messages.h"

namespace lm {

void KTRSlider::Awake() {
  if (!useCamera) useCamera = Camera::main();
  basePos = transform().localPosition();
  if (!updateCallOnObj) updateCallOnObj = &gameObject();
}

void KTRSlider::Update() {
  if (!isSliding || !useCamera || !sliderRail) return;
  const glm::vec3 world = useCamera->ScreenToWorldPoint(Input::mousePosition());
  const float x = sliderRail->InverseTransformPoint(world).x;
  PlaceKnob(x < minX ? minX : (x > maxX ? maxX : x));
  Tell("OnSliderUpdate");
}

void KTRSlider::OnInputDownReceived(bool didHit) {
  // A press message without a hit means the pointer left the knob: the drag goes on.
  if (!didHit) return;
  isSliding = true;
  if (image_d && srSprite) srSprite->sprite = image_d;
}

void KTRSlider::OnInputUpReceived(bool /*didHit*/) {
  isSliding = false;
  if (image && srSprite) srSprite->sprite = image;
  if (audioInput) audioInput->Play();
  Tell("OnSliderInputUp");
}

void KTRSlider::SetSliderValue(float value) {
  const float span = maxX - minX;
  PlaceKnob(sliderMaxSide == SliderMaxSide::positive ? minX + span * value : maxX - span * value);
}

float KTRSlider::GetSliderValue() const {
  const float span = maxX - minX;
  const float x = transform().localPosition().x;
  return std::abs((x - (sliderMaxSide == SliderMaxSide::positive ? minX : maxX)) / span);
}

void KTRSlider::PlaceKnob(float x) {
  transform().SetLocalPosition({x, basePos.y, basePos.z});
}

void KTRSlider::Tell(std::string_view message) {
  if (updateCallOnObj)
    SendMessage(*updateCallOnObj, message, static_cast<Object*>(this), Receiver::NotRequired);
}

}  // namespace lm
