#include "framework/effects/KTRFadeEffect.h"

#include "engine/object/GameObject.h"
#include "engine/object/Messages.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace lm {

void KTRFadeEffect::FindTarget() {
  if (!fadeSprite) fadeSprite = &gameObject();
}

Renderer* KTRFadeEffect::TargetRenderer() const {
  return fadeSprite ? fadeSprite->GetComponent<Renderer>() : nullptr;
}

std::string_view KTRFadeEffect::PropertyName() const {
  return colorName == "color" ? Material::kMainColor : std::string_view(colorName);
}

Color KTRFadeEffect::getCurrentColor() const {
  const Renderer* renderer = TargetRenderer();
  return renderer ? renderer->sharedMaterial().GetColor(PropertyName()) : startColor;
}

void KTRFadeEffect::setCurrentColor(const Color& useColor) {
  if (Renderer* renderer = TargetRenderer())
    renderer->material().SetColor(PropertyName(), useColor);
}

void KTRFadeEffect::SetRendererOn(bool on) {
  if (Renderer* renderer = TargetRenderer()) renderer->SetEnabled(on);
}

float KTRFadeEffect::StepTime(int index) const {
  if (index >= 0 && index < static_cast<int>(fadeTimePerDirection2.size()))
    return fadeTimePerDirection2[static_cast<size_t>(index)];
  return fadeTimePerDirection;
}

void KTRFadeEffect::setFadeDirection(int index, int direction) {
  if (index >= 0 && index < static_cast<int>(fadeDirections.size()))
    fadeDirections[static_cast<size_t>(index)] = direction;
}

int KTRFadeEffect::getFadeDirection(int index) const {
  if (index < 0 || index >= static_cast<int>(fadeDirections.size())) return 0;
  return fadeDirections[static_cast<size_t>(index)];
}

void KTRFadeEffect::OnSequenceDone() {
  if (callbackOnObj) SendMessage(*callbackOnObj, "OnKTRFadeEffectDone", {}, Receiver::NotRequired);
}

}  // namespace lm
