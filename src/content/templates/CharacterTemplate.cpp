#include "content/templates/CharacterTemplate.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/ArtLibrary.h"
#include "content/templates/WidgetTemplates.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorTransition.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "play/Character.h"
#include "play/CharacterFeel.h"
#include "play/CharacterSounds.h"
#include "play/TriggerDetector.h"

namespace lm {
namespace {

using Style = TemplateBuilder::Style;
using B = TemplateBuilder;

constexpr glm::vec2 kFeet{0.5f, 0.0f};

std::vector<std::shared_ptr<Sprite>> Frames(const Style& style,
                                            std::initializer_list<std::string_view> names) {
  std::vector<std::shared_ptr<Sprite>> frames;
  for (const std::string_view name : names)
    frames.push_back(ArtLibrary::Get("character/" + std::string(name), style.pixelsPerUnit, kFeet));
  return frames;
}

// The states follow the character's parameters; "Jump" is played by the character itself and
// gives way once it falls, slides or lands running.
Animator* Animations(GameObject& visual, const Style& style) {
  auto* animator = visual.AddComponent<Animator>();
  animator->AddState({"Idle", Frames(style, {"hero_idle_0", "hero_idle_1"}), 0.5f, 0.0f, true, {}});
  animator->AddState({"Run",
                      Frames(style, {"hero_run_0", "hero_run_1", "hero_run_2", "hero_run_3"}),
                      0.09f,
                      0.0f,
                      true,
                      {}});
  animator->AddState({"Jump", Frames(style, {"hero_jump"}), 0.3f, 0.0f, false, {}});
  animator->AddState({"Fall", Frames(style, {"hero_fall"}), 0.3f, 0.0f, false, {}});
  animator->AddState({"WallSlide", Frames(style, {"hero_wall_slide"}), 0.3f, 0.0f, false, {}});
  const AnimatorTransition transitions[] = {
      {"", "WallSlide", {{"isWallSlide", true}}},
      {"Idle", "Run", {{"isRunning", true}}},
      {"Run", "Idle", {{"isRunning", false}}},
      {"Idle", "Fall", {{"isFalling", true}}},
      {"Run", "Fall", {{"isFalling", true}}},
      {"Jump", "Fall", {{"isFalling", true}}},
      {"Fall", "Run", {{"isFalling", false}, {"isRunning", true}}},
      {"Fall", "Idle", {{"isFalling", false}, {"isRunning", false}}},
      {"WallSlide", "Fall", {{"isWallSlide", false}, {"isFalling", true}}},
      {"WallSlide", "Idle", {{"isWallSlide", false}, {"isFalling", false}}},
  };
  for (const AnimatorTransition& t : transitions)
    animator->AddTransition(t);
  return animator;
}

// Puffs of dust that rise a little, spread and fade.
ParticleSystem* Dust(Transform& parent, const Style& style) {
  GameObject* o = B::Part("Dust", &parent, style, {0.0f, 0.05f, -0.1f});
  auto* dust = o->AddComponent<ParticleSystem>();
  dust->sprite = ArtLibrary::Get("character/dust", style.pixelsPerUnit * 0.5f);
  dust->sortingOrder = style.sortingOrder + CharacterTemplate::kSortingOrder + 1;
  dust->emissionRateOverTime = 0.0f;
  dust->startLifetime = 0.45f;
  dust->startVelocity = {0.0f, 0.6f, 0.0f};
  dust->velocityJitter = {0.9f, 0.3f, 0.0f};
  dust->gravity = {0.0f, -0.6f, 0.0f};
  dust->startSize = 0.35f;
  dust->endSize = 0.1f;
  dust->startColor = {1.0f, 1.0f, 1.0f, 0.9f};
  dust->endColor = {1.0f, 1.0f, 1.0f, 0.0f};
  dust->maxParticles = 60;
  return dust;
}

// A puff of smoke that bursts out of the middle of the body all around and fades.
ParticleSystem* Poof(Transform& parent, const Style& style) {
  GameObject* o = B::Part("Poof", &parent, style, {0.0f, 1.1f, -0.2f});
  auto* poof = o->AddComponent<ParticleSystem>();
  poof->sprite = ArtLibrary::Get("character/dust", style.pixelsPerUnit * 0.5f);
  poof->sortingOrder = style.sortingOrder + CharacterTemplate::kSortingOrder + 2;
  poof->emissionRateOverTime = 0.0f;
  poof->startLifetime = 0.5f;
  poof->startVelocity = {0.0f, 0.4f, 0.0f};
  poof->velocityJitter = {3.5f, 3.0f, 0.0f};
  poof->gravity = {0.0f, -1.0f, 0.0f};
  poof->startSize = 1.1f;
  poof->endSize = 2.2f;
  poof->startColor = {0.92f, 0.92f, 0.96f, 1.0f};
  poof->endColor = {0.92f, 0.92f, 0.96f, 0.0f};
  poof->maxParticles = 30;
  return poof;
}

}  // namespace

Character* CharacterTemplate::Build(const Style& style) {
  GameObject* root = B::Part("Character", nullptr, style);
  auto* character = root->AddComponent<Character>();
  character->moveSRT = &root->transform();

  GameObject* visual = B::Part("Visual", &root->transform(), style);
  auto* sr = visual->AddComponent<SpriteRenderer>();
  sr->sortingOrder = style.sortingOrder + kSortingOrder;
  character->scaleObj = &visual->transform();
  character->animCtrl = Animations(*visual, style);
  character->accelBrakeParticle = Dust(root->transform(), style);
  auto* feel = root->AddComponent<CharacterFeel>();
  feel->character = character;
  feel->visual = &visual->transform();
  feel->picture = sr;
  feel->poof = Poof(root->transform(), style);

  // The sensor is the body: the character's own probes start inside it and never meet it.
  GameObject* sensor = B::Part("Sensor", &root->transform(), style);
  auto* box = sensor->AddComponent<BoxCollider>();
  box->SetCenter({0.0f, character->charContactHeight * 0.5f, 0.0f});
  box->SetSize({character->charContactWidth, character->charContactHeight, 1.0f});
  box->SetIsTrigger(true);
  sensor->AddComponent<TriggerDetector>()->charParent = character;

  auto* sounds = root->AddComponent<CharacterSounds>();
  sounds->character = character;
  Transform& at = root->transform();
  sounds->audioJump = WidgetTemplates::Sound(at, "jump", style);
  sounds->audioLand = WidgetTemplates::Sound(at, "land", style);
  sounds->audioSlide = WidgetTemplates::Sound(at, "slide", style);
  sounds->audioSlide->isLoop = true;
  sounds->audioSlide->audioTrack->loop = true;
  sounds->audioFall = WidgetTemplates::Sound(at, "fall", style);
  sounds->audioRespawn = WidgetTemplates::Sound(at, "respawn", style);
  return character;
}

}  // namespace lm
