#include "framework/ui/TestPopUp.h"

#include <array>
#include <memory>
#include <string>

#include "engine/object/ObjectStore.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/text/TextLabel.h"
#include "framework/ui/DialogBgCreator.h"

namespace lm::test {
namespace {

AnimatorState Timed(const std::string& name, float length, const std::string& next = {}) {
  AnimatorState s;
  s.name = name;
  s.length = length;
  s.next = next;
  return s;
}

}  // namespace

PopUp* BuildTestPopUp(GameObject& root) {
  auto* popUp = root.AddComponent<PopUp>();
  auto* animator = root.AddComponent<Animator>();
  animator->AddState(Timed("Shown", 0.0f));
  animator->AddState(Timed("Open", 0.1f, "Shown"));
  animator->AddState(Timed("Close", 0.1f, "Closed"));
  animator->AddState(Timed("Closed", 0.0f));
  animator->AddScaleChange("Open", glm::vec3(0.5f), glm::vec3(1.0f));
  animator->AddScaleChange("Close", glm::vec3(1.0f), glm::vec3(0.5f));
  popUp->animCtrl = animator;

  auto* label = CreateGameObject("text", &root.transform())->AddComponent<TextLabel>();
  label->fontSize = 0.4f;
  label->rectSize = {2.4f, 0.0f};
  label->alignment = TextAlignment::Center;
  label->verticalAlignment = VerticalAlignment::Middle;
  popUp->text = label;

  GameObject* bgObject = CreateGameObject("bg", &root.transform());
  auto* bg = bgObject->AddComponent<DialogBgCreator>();
  bg->dialogAnchor = KTRAnchor::middleCenter;
  bg->size = {3.0f, 1.0f};
  auto sprite = Sprite::Create(std::make_shared<Texture2D>(5, 5), 10.0f);
  constexpr std::array<float, 9> kTurns = {90, 0, 180, 270, 0, 90, 0, 180, 270};
  for (const float turn : kTurns) {
    auto* piece = CreateGameObject("piece", &bgObject->transform())->AddComponent<SpriteRenderer>();
    piece->sprite = sprite;
    piece->transform().SetLocalEulerAngles({0.0f, 0.0f, turn});
    bg->srBgObjs.emplace_back(piece);
  }
  popUp->bgCreator = bg;
  return popUp;
}

}  // namespace lm::test
