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

// How a cloud of the dust sprite looks: where it stands on the body, how its puffs move and fade.
struct CloudLook {
  const char* name;
  glm::vec3 position;
  int sortingAbove;  // over the character
  float lifetime;
  glm::vec3 velocity;
  glm::vec3 jitter;
  glm::vec3 gravity;
  float startSize;
  float endSize;
  Color color;  // the start colour; the puffs fade to its clear self
  int maxParticles;
};

ParticleSystem* Cloud(Transform& parent, const Style& style, const CloudLook& look) {
  GameObject* o = B::Part(look.name, &parent, style, look.position);
  auto* cloud = o->AddComponent<ParticleSystem>();
  cloud->sprite = ArtLibrary::Get("character/dust", style.pixelsPerUnit * 0.5f);
  cloud->sortingOrder = style.sortingOrder + CharacterTemplate::kSortingOrder + look.sortingAbove;
  cloud->emissionRateOverTime = 0.0f;
  cloud->startLifetime = look.lifetime;
  cloud->startVelocity = look.velocity;
  cloud->velocityJitter = look.jitter;
  cloud->gravity = look.gravity;
  cloud->startSize = look.startSize;
  cloud->endSize = look.endSize;
  cloud->startColor = look.color;
  cloud->endColor = look.color.WithAlpha(0.0f);
  cloud->maxParticles = look.maxParticles;
  return cloud;
}

// Puffs of dust that rise a little, spread and fade.
ParticleSystem* Dust(Transform& parent, const Style& style) {
  return Cloud(parent, style,
               {"Dust",
                {0.0f, 0.05f, -0.1f},
                1,
                0.45f,
                {0.0f, 0.6f, 0.0f},
                {0.9f, 0.3f, 0.0f},
                {0.0f, -0.6f, 0.0f},
                0.35f,
                0.1f,
                {1.0f, 1.0f, 1.0f, 0.9f},
                60});
}

// A puff of smoke that bursts out of the middle of the body all around and fades.
ParticleSystem* Poof(Transform& parent, const Style& style) {
  return Cloud(parent, style,
               {"Poof",
                {0.0f, 1.1f, -0.2f},
                2,
                0.5f,
                {0.0f, 0.4f, 0.0f},
                {3.5f, 3.0f, 0.0f},
                {0.0f, -1.0f, 0.0f},
                1.1f,
                2.2f,
                {0.92f, 0.92f, 0.96f, 1.0f},
                30});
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
