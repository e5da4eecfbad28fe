#include "content/scenes/widgetGallery/EffectsPageLayout.h"

#include "content/ArtLibrary.h"
#include "content/templates/EffectTemplates.h"
#include "content/templates/WidgetTemplates.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "framework/effects/KTRAnimatedSprite.h"
#include "framework/effects/KTRFadeEffect.h"
#include "framework/ui/KTRButton3D.h"
#include "menus/WidgetGallery.h"

namespace lm {
namespace {

using Style = TemplateBuilder::Style;

constexpr float kGroundTop = -3.0f;
// The ground and the pieces are shown larger than in a level, to be seen well.
constexpr float kZoom = 1.5f;
constexpr int kGroundTiles = 17;  // wider than a phone held sideways shows
constexpr glm::vec2 kPanelCentre{0.0f, 1.2f};
constexpr glm::vec2 kPanelSize{5.2f, 4.6f};

// `at` on the page, whose centre is the gallery's effects page centre.
glm::vec3 OnPage(glm::vec2 at) {
  return {WidgetGallery::kEffectsPageCentre + at, 0.0f};
}

template <class T>
T* PlaceOnPage(const T& original, glm::vec2 at, float scale = 1.0f) {
  T* copy = Instantiate(original);
  copy->transform().SetPosition(OnPage(at));
  copy->transform().SetLocalScale({scale, scale, 1.0f});
  return copy;
}

void Ground(const Style& style) {
  const auto top = ArtLibrary::Get("pieces/ground_top", style.pixelsPerUnit * kZoom);
  const auto fill = ArtLibrary::Get("pieces/ground_fill", style.pixelsPerUnit * kZoom);
  for (int i = 0; i < kGroundTiles; ++i) {
    const float x = kZoom * static_cast<float>(i - kGroundTiles / 2);
    for (const auto& [sprite, y] :
         {std::pair{top, kGroundTop - 0.5f * kZoom}, {fill, kGroundTop - 1.5f * kZoom}}) {
      GameObject* tile = CreateGameObject("Ground");
      tile->transform().SetPosition(OnPage({x, y}));
      tile->transform().SetLocalScale({kZoom, kZoom, 1.0f});
      tile->AddComponent<SpriteRenderer>()->sprite = sprite;
    }
  }
}

// The pieces stand on the ground: a piece's centre is half its height above it.
void Pieces(const Style& style) {
  const Style pieces{style.pixelsPerUnit * kZoom, style.layer, 1};
  const KTRAnimatedSprite* bush = EffectTemplates::SwayingBush(pieces);
  const KTRAnimatedSprite* flowers = EffectTemplates::FlutteringFlowers(pieces);
  const float onGround = kGroundTop + 0.5f * kZoom;
  for (const float x : {-7.3f, 6.7f})
    PlaceOnPage(*bush, {x, onGround}, kZoom);
  for (const float x : {-5.9f, 1.9f, 8.0f})
    PlaceOnPage(*flowers, {x, onGround}, kZoom);
  PlaceOnPage(*EffectTemplates::PulsingStartMarker(pieces), {-3.7f, onGround}, kZoom);
  PlaceOnPage(*EffectTemplates::GlowingEndDoor(pieces), {4.3f, kGroundTop + 1.5f * kZoom}, kZoom);
}

TextLabel* Title(const Style& style, const char* text, glm::vec2 at, float fontSize) {
  GameObject* o = CreateGameObject("Title");
  o->transform().SetPosition(OnPage(at));
  TextLabel* label = TemplateBuilder::Label(*o, style, 10, fontSize, {8.0f, 2.0f * fontSize});
  label->text = text;
  return label;
}

void WinPanel(WidgetGallery& gallery, const Style& style) {
  PlaceOnPage(*WidgetTemplates::Panel(style, kPanelSize), kPanelCentre);
  Title(style, "Level complete!", kPanelCentre - glm::vec2(0.0f, 1.6f), 0.45f);
  gallery.winStarTemplate = EffectTemplates::WinStar({style.pixelsPerUnit, style.layer, 3});
  gallery.winStarPlace = WidgetGallery::kEffectsPageCentre + kPanelCentre + glm::vec2(0.0f, 0.4f);
}

void BackAndHint(WidgetGallery& gallery, const Style& style) {
  const Style widgets{style.pixelsPerUnit, style.layer, 2};
  constexpr glm::vec2 kBack{-6.4f, 3.7f};
  KTRButton3D* back = PlaceOnPage(*WidgetTemplates::CaptionButton(widgets, "Back"), kBack);
  back->callFunctionOn = &gallery.gameObject();
  back->function = "OnBtnShowWidgets";
  PlaceOnPage(*EffectTemplates::BobbingArrow(widgets, "arrow_up", {0.0f, 0.15f}),
              kBack - glm::vec2(0, 1.1f));
  PlaceOnPage(*EffectTemplates::BlinkingHint(widgets, "Tap Back to return", 4.0f),
              kBack - glm::vec2(0, 1.8f));
}

}  // namespace

void EffectsPageLayout::Build(WidgetGallery& gallery, const Style& style) {
  Title(style, "Effects", {0.0f, 4.45f}, 0.5f);
  Ground(style);
  Pieces(style);
  WinPanel(gallery, style);
  BackAndHint(gallery, style);
  // Drawn by the dialogs' camera, which never moves, so the sheet covers whatever page is shown.
  const Style sheet{style.pixelsPerUnit, WidgetGallery::kDialogLayer, 1000};
  gallery.screenFade = Instantiate(*EffectTemplates::ScreenFade(sheet));
}

}  // namespace lm
