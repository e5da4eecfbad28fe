#include "framework/ui/PointerScene.h"

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/ObjectStore.h"
#include "engine/physics/BoxCollider.h"

namespace lm::test {

PointerScene::PointerScene() {
  camera_ = AddCamera("camera", 0);
  input_ = CreateGameObject("input")->AddComponent<InputManager>();
  input_->AddInputCamera(camera_);
}

Camera* PointerScene::AddCamera(const std::string& name, int layer, glm::vec2 at) {
  GameObject* o = CreateGameObject(name);
  o->SetLayer(layer);
  o->transform().SetPosition({at, -10.0f});
  return o->AddComponent<Camera>();
}

GameObject* PointerScene::AddBox(const std::string& name, glm::vec2 at, glm::vec2 size, int layer) {
  GameObject* o = CreateGameObject(name);
  o->SetLayer(layer);
  o->transform().SetPosition({at, 0.0f});
  o->AddComponent<BoxCollider>()->SetSize({size, 1.0f});
  return o;
}

InputReceiver* PointerScene::AddRelay(const std::string& name, glm::vec2 at, glm::vec2 size,
                                      int layer) {
  return AddBox(name, at, size, layer)->AddComponent<InputReceiver>();
}

MessageLog* PointerScene::AddLoggedRelay(const std::string& name, glm::vec2 at, glm::vec2 size) {
  InputReceiver* relay = AddRelay(name, at, size);
  return relay->gameObject().AddComponent<MessageLog>();
}

KTRAudioTransmitter* PointerScene::AddSound(const std::string& name) {
  SpawnBatch batch;
  GameObject* o = CreateGameObject(name);
  auto* source = o->AddComponent<AudioSource>();
  source->SetClip(AudioClip::Create(name, 1, 8000, std::vector<float>(8000, 0.1f)));
  auto* sound = o->AddComponent<KTRAudioTransmitter>();
  sound->audioTrack = source;
  return sound;
}

glm::vec2 PointerScene::Pixel(glm::vec2 world) const {
  const glm::vec3 p = camera_->WorldToScreenPoint({world, 0.0f});
  return {p.x, p.y};
}

void PointerScene::PressAt(glm::vec2 world) {
  PressAtPixel(Pixel(world));
}

void PointerScene::MoveTo(glm::vec2 world) {
  engine().input().QueuePointerMove(Pixel(world));
  Step();
}

void PointerScene::ReleaseAt(glm::vec2 world) {
  ReleaseAtPixel(Pixel(world));
}

void PointerScene::PressAtPixel(glm::vec2 pixel) {
  engine().input().QueuePointerMove(pixel);
  engine().input().QueueMouseButton(0, true);
  Step();
}

void PointerScene::ReleaseAtPixel(glm::vec2 pixel) {
  engine().input().QueuePointerMove(pixel);
  engine().input().QueueMouseButton(0, false);
  Step();
}

}  // namespace lm::test
