#include "content/templates/SplashTemplates.h"

#include <algorithm>

#include "content/ArtLibrary.h"
#include "content/templates/Colours.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "framework/ui/ProgressBar.h"

namespace lm {
namespace {

using B = TemplateBuilder;

SpriteRenderer* BarPiece(Transform& parent, const char* art, const SplashTemplates::Style& style,
                         glm::vec2 pivot, float x, int above) {
  GameObject* o = B::Part(art, &parent, style, {x, 0.0f, 0.0f});
  auto* sr = o->AddComponent<SpriteRenderer>();
  sr->sprite = ArtLibrary::Get(art, style.pixelsPerUnit, pivot);
  sr->sortingOrder = style.sortingOrder + above;
  return sr;
}

}  // namespace

Camera* SplashTemplates::MakeCamera() {
  GameObject* o = CreateGameObject("Main Camera");
  o->SetTag("MainCamera");
  o->transform().SetPosition({0.0f, 0.0f, -10.0f});
  auto* camera = o->AddComponent<Camera>();
  const float aspect =
      static_cast<float>(Screen::width()) / static_cast<float>(std::max(Screen::height(), 1));
  camera->orthographicSize = std::max(kMinCameraSize, kShownWidth / (2.0f * aspect));
  camera->backgroundColor = Colours::kSky;
  return camera;
}

SplashTemplates::Style SplashTemplates::StyleFor(const Camera& camera) {
  return {ArtLibrary::PixelsPerUnitFor(camera.orthographicSize), 0, 0};
}

GameObject* SplashTemplates::Studio(const Style& style) {
  GameObject* root = B::Part("StudioSplash", nullptr, style);
  B::Picture(*root, "splash/studio_seedling_games", style, 0);
  return root;
}

GameObject* SplashTemplates::Title(const Style& style) {
  GameObject* root = B::Part("TitleSplash", nullptr, style);
  B::Picture(*root, "splash/title_ledgemaker", style, 0);
  return root;
}

ProgressBar* SplashTemplates::LoadBar(const Style& style) {
  // The root stands at the origin, where the start-up places the bar; the parts hang below.
  GameObject* root = B::Part("LoadBar", nullptr, style);
  auto* bar = root->AddComponent<ProgressBar>();
  Transform& parts = B::Part("Parts", &root->transform(), style, {0.0f, kBarY, 0.0f})->transform();
  B::Picture(*B::Part("Track", &parts, style), "ui/bar_track", style, 0);
  const float left = -kBarLength / 2;
  bar->srBarL = BarPiece(parts, "ui/bar_left", style, {1.0f, 0.5f}, left, 1);
  bar->srBarM = BarPiece(parts, "ui/bar_middle", style, {0.0f, 0.5f}, left, 1);
  bar->srBarM->transform().SetLocalScale({kBarLength, 1.0f, 1.0f});
  bar->srBarR = BarPiece(parts, "ui/bar_right", style, {0.0f, 0.5f}, left + kBarLength, 1);
  GameObject* text = B::Part("Percent", &parts, style, {0.0f, -0.85f, 0.0f});
  bar->textPercent = B::Label(*text, style, 2, 0.42f, {4.0f, 0.7f});
  return bar;
}

}  // namespace lm
