/*
 * Builds small object trees whose movement, fade and frame components start when the copy wakes,
 * so a caller only instantiates and places them. Motion sits on a child where the root must stay
 * free to be placed, and what comes back is the root or the component on it that drives the
 * effect. FadeInScene differs: it creates objects in the scene itself, with their own camera, and
 * instantiates the ScreenFade template under them.
 */
#include "content/templates/EffectTemplates.h"

#include "content/ArtLibrary.h"
#include "content/templates/Colours.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/render/Camera.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "framework/effects/KTRAnimatedSprite.h"
#include "framework/effects/KTRFadeEffect.h"
#include "framework/effects/KTRFadeSprite.h"
#include "framework/effects/KTRMovement.h"

namespace lm {
namespace {

using Style = EffectTemplates::Style;
using B = TemplateBuilder;

constexpr Color kGold{1.0f, 0.824f, 0.227f, 1.0f};  // the art's gold, #ffd23a

// A decoration looping the numbered frames of `stem` (a path under assets/art) at `frameRate`.
KTRAnimatedSprite* FrameLoop(const char* name, std::string_view stem, int frameRate,
                             const Style& style) {
  GameObject* root = B::Part(name, nullptr, style);
  auto* sr = root->AddComponent<SpriteRenderer>();
  sr->sortingOrder = style.sortingOrder;
  auto* animation = root->AddComponent<KTRAnimatedSprite>();
  animation->srSprite = sr;
  animation->animImages = ArtLibrary::GetFrames(stem, style.pixelsPerUnit);
  animation->sortByName = true;
  // The part after the last slash: "pieces/deco_bush_sway_" gives "deco_bush_sway_". Without a
  // slash rfind returns npos, which wraps to 0 when 1 is added, so the whole stem is kept.
  animation->baseName = std::string(stem.substr(stem.rfind('/') + 1));
  // Must come after the list and base name are set and before front() is read below, so that the
  // resting sprite is the first of the sorted frames.
  animation->SortImagesByName();
  // The first frame shows in the template too, for screens that read its size.
  if (!animation->animImages.empty()) sr->sprite = animation->animImages.front();
  animation->wrapMode = KTRAnimWrapMode::loop;
  animation->frameRate = frameRate;
  animation->playOnAwake = true;
  return animation;
}

// A tint that pulses between two opacities (of 255), a step each way taking `seconds`.
KTRFadeSprite* Pulse(GameObject& o, int low, int high, float seconds) {
  // `high` must be greater than `low`, as their difference is a divisor below. For 30 to 220 in
  // 0.7 s the full-range time is 0.7 * 255 / 190, about 0.94 s; for 0 to 255 it is `seconds`
  // itself.
  auto* fade = o.AddComponent<KTRFadeSprite>();
  fade->fadeDirections = {1, -1};
  // A full 0-to-1 change would take this long; each step covers only the span between the two.
  fade->fadeTimePerDirection = seconds * 255.0f / static_cast<float>(high - low);
  fade->alphaMin = low;
  fade->alphaMax = high;
  // Starts at the low end because the first direction is upwards.
  fade->startColor = Color::White().WithAlpha(static_cast<float>(low) / 255.0f);
  fade->isLoop = true;
  fade->playOnAwake = true;
  return fade;
}

// A local shuttle by `travel` from where the object stands, `seconds` each way.
KTRMovement* Bob(GameObject& o, glm::vec2 travel, float seconds) {
  auto* bob = o.AddComponent<KTRMovement>();
  bob->useLocalPosition = true;
  // The target is fixed here from the current local position, so place the object before calling
  // Bob; moving it afterwards leaves the target behind.
  bob->targetPos = o.transform().localPosition() + glm::vec3(travel, 0.0f);
  constexpr float kStepsPerSecond = 50.0f;
  // Distance per fixed step, not per second: the hero's 0.25 units in 0.25 s take 12.5 steps of
  // 0.02. `seconds` must not be zero.
  bob->moveSpeed = glm::length(travel) / (seconds * kStepsPerSecond);
  // Half a step, so it follows the speed: positions one step apart cannot straddle the target with
  // both farther off than this.
  bob->atPositionThreshold = bob->moveSpeed * 0.5f;
  bob->wrapMode = KTRAnimWrapMode::pingPong;
  bob->playOnAwake = true;
  return bob;
}

}  // namespace

KTRAnimatedSprite* EffectTemplates::SwayingBush(const Style& style) {
  return FrameLoop("SwayingBush", "pieces/deco_bush_sway_", 4, style);
}

KTRAnimatedSprite* EffectTemplates::FlutteringFlowers(const Style& style) {
  return FrameLoop("FlutteringFlowers", "pieces/deco_flowers_flutter_", 5, style);
}

GameObject* EffectTemplates::PulsingStartMarker(const Style& style) {
  GameObject* root = B::Part("StartMarker", nullptr, style);
  GameObject* glow = B::Part("Glow", &root->transform(), style);
  B::Picture(*glow, "pieces/start_marker_glow", style, 0);
  Pulse(*glow, 30, 220, 0.7f);
  B::Picture(*B::Part("Pad", &root->transform(), style), "pieces/start_marker_pad", style, 1);
  GameObject* arrow = B::Part("Arrow", &root->transform(), style);
  B::Picture(*arrow, "pieces/start_marker_arrow", style, 2);
  // A bob takes 0.7 s there and back and the glow 1.4 s, so the arrow dips twice for each pulse.
  Bob(*arrow, {0.0f, -0.1f}, 0.35f);
  return root;
}

GameObject* EffectTemplates::GlowingEndDoor(const Style& style) {
  GameObject* door = B::Part("EndDoor", nullptr, style);
  B::Picture(*door, "pieces/end_door", style, 0);
  GameObject* star = B::Part("StarGlow", &door->transform(), style, {kDoorStar, 0.0f});
  B::Picture(*star, "pieces/end_door_glow", style, 1);
  Pulse(*star, 0, 255, 0.9f);
  return door;
}

GameObject* EffectTemplates::HoppingHero(const Style& style) {
  // The hop is a shuttle from the body's place on the root, wherever the root is put.
  GameObject* root = B::Part("Hero", nullptr, style);
  GameObject* hero = B::Part("Body", &root->transform(), style);
  auto* sr = hero->AddComponent<SpriteRenderer>();
  sr->sortingOrder = style.sortingOrder;
  // The pivot is the middle of the bottom edge, which puts the feet at the origin in both poses.
  const auto frame = [&](const char* name) {
    return ArtLibrary::Get(std::string("character/") + name, style.pixelsPerUnit, {0.5f, 0.0f});
  };
  sr->sprite = frame("hero_jump");
  // Rising in the jump's pose and coming down in the fall's, on the fixed step as the hop is.
  auto* poses = hero->AddComponent<KTRAnimatedSprite>();
  poses->srSprite = sr;
  poses->animImages = {frame("hero_jump"), frame("hero_fall"), frame("hero_jump")};
  poses->frameRate = 4;
  poses->wrapMode = KTRAnimWrapMode::loop;
  poses->hideOnStop = false;
  poses->playOnAwake = true;
  Bob(*hero, {0.0f, 0.25f}, 0.25f);
  return root;
}

KTRFadeEffect* EffectTemplates::BlinkingHint(const Style& style, const std::string& text,
                                             float width) {
  GameObject* root = B::Part("Hint", nullptr, style);
  constexpr float kFontSize = 0.4f;
  B::Label(*root, style, 0, kFontSize, {width, 2.5f * kFontSize})->text = text;
  return Blink(*root, 70);
}

// Goes down first from full white, the reverse of Pulse, and its time is not scaled to the span.
// Each call adds another fade component, so call it once per object.
KTRFadeEffect* EffectTemplates::Blink(GameObject& o, int alphaMin) {
  auto* fade = o.AddComponent<KTRFadeEffect>();
  fade->fadeDirections = {-1, 1};
  fade->fadeTimePerDirection = 0.9f;
  fade->alphaMin = alphaMin;
  fade->startColor = Color::White();
  fade->isLoop = true;
  fade->playOnAwake = true;
  return fade;
}

GameObject* EffectTemplates::BobbingArrow(const Style& style, std::string_view icon,
                                          glm::vec2 travel) {
  GameObject* root = B::Part("Arrow", nullptr, style);
  GameObject* glyph = B::Part("Glyph", &root->transform(), style);
  glyph->transform().SetLocalScale({0.7f, 0.7f, 1.0f});
  B::Picture(*glyph, "icons/" + std::string(icon), style, 0)->color = kGold;
  // Local travel is measured in the root's space, so the glyph's 0.7 scale does not shorten it.
  Bob(*glyph, travel, 0.4f);
  return root;
}

KTRFadeEffect* EffectTemplates::ScreenFade(const Style& style) {
  GameObject* sheet = B::Part("ScreenFade", nullptr, style);
  sheet->transform().SetLocalScale({kScreenFadeSide, kScreenFadeSide, 1.0f});
  auto* quad = sheet->AddComponent<QuadRenderer>();
  quad->sortingOrder = style.sortingOrder;
  const Color ink = Colours::kInk;
  // The same colour the fade starts from, so the sheet already matches before the fade's first
  // step.
  quad->material().SetColor(ink);
  auto* fade = sheet->AddComponent<KTRFadeEffect>();
  fade->fadeDirections = {-1};
  fade->fadeTimePerDirection = 0.35f;
  fade->startColor = ink;
  fade->hideOnStop = true;
  fade->playOnAwake = true;
  return fade;
}

void EffectTemplates::FadeInScene() {
  GameObject* place = CreateGameObject("SceneFade");
  place->SetLayer(kSceneFadeLayer);
  place->transform().SetPosition(kSceneFadeSpace);
  GameObject* eye = CreateGameObject("SceneFade Camera", &place->transform());
  eye->SetLayer(kSceneFadeLayer);
  eye->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
  auto* camera = eye->AddComponent<Camera>();
  constexpr float kCameraSize = 5.0f;
  camera->orthographicSize = kCameraSize;
  camera->depth = kSceneFadeCameraDepth;
  camera->cullingMask = 1u << kSceneFadeLayer;
  // Keeps the colours the earlier cameras drew, so the scene shows through the sheet as it clears;
  // clearing colour here would hide the scene.
  camera->clearFlags = CameraClearFlags::DepthOnly;
  const Style style{ArtLibrary::PixelsPerUnitFor(kCameraSize), kSceneFadeLayer, 0};
  // The template carries the fade layer through `style`; on another layer this camera would not
  // draw it.
  Instantiate(*ScreenFade(style), &place->transform());
}

GameObject* EffectTemplates::WinStar(const Style& style) {
  GameObject* root = B::Part("WinStar", nullptr, style);
  GameObject* rays = B::Part("Rays", &root->transform(), style);
  B::Picture(*rays, "ui/win_star_rays", style, 0);
  auto* raysIn = rays->AddComponent<KTRFadeSprite>();
  raysIn->fadeDirections = {1};
  raysIn->fadeTimePerDirection = 0.6f;
  raysIn->playOnAwake = true;
  auto* turn = rays->AddComponent<KTRMovement>();
  turn->useLocalPosition = true;
  turn->rotation = {0.0f, 0.0f, -0.4f};  // 20 degrees a second, clockwise
  turn->playOnAwake = true;

  GameObject* star = B::Part("Star", &root->transform(), style);
  B::Picture(*star, "ui/win_star", style, 1);
  star->transform().SetLocalScale({0.2f, 0.2f, 1.0f});
  auto* grow = star->AddComponent<KTRMovement>();
  grow->useLocalPosition = true;
  grow->useScale = true;
  grow->targetScale = glm::vec3(1.0f);
  // From 0.2 to 1 at 0.06 a step is about 14 steps, some 0.28 s, so the star is full size before
  // the rays finish their 0.6 s fade. Depth scale is 1 at both ends and needs no speed.
  grow->scaleSpeed = {0.06f, 0.06f, 0.0f};
  grow->playOnAwake = true;
  return root;
}

}  // namespace lm
