#include "content/templates/DevTemplates.h"

#include "content/ArtLibrary.h"
#include "engine/core/Application.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/render/Camera.h"
#include "engine/text/TextLabel.h"
#include "engine/text/TextMesh.h"
#include "framework/ui/KTRButton3D.h"
#include "startup/FramesPerSecond.h"
#include "startup/TimeUICtrl.h"

namespace lm {
namespace {

using B = TemplateBuilder;

KTRButton3D* PanelButton(KTRButton3D* button, Transform& parent, glm::vec2 at, GameObject& panel,
                         const char* function) {
  B::Adopt(button, parent, at);
  button->callFunctionOn = &panel;
  button->function = function;
  return button;
}

}  // namespace

TimeUICtrl* DevTemplates::TimePanel(const Style& style, glm::vec2 corner) {
  GameObject* root = B::Part("TimePanel", nullptr, style, {corner, 0.0f});
  auto* panel = root->AddComponent<TimeUICtrl>();
  Transform& r = root->transform();
  panel->btnShow =
      PanelButton(WidgetTemplates::IconButton(style, "pause"), r, {-0.7f, -0.7f}, *root, "Show");

  GameObject* content = B::Part("Content", &r, style);
  content->SetActive(false);
  panel->contentParent = content;
  Transform& c = content->transform();
  B::Adopt(WidgetTemplates::Panel(style, {6.4f, 1.6f}), c, {-3.3f, -0.9f});
  GameObject* scale = B::Part("TimeScale", &c, style, {-5.5f, -0.9f, 0.0f});
  panel->textTimeScale = B::Label(*scale, style, 1, 0.4f, {1.4f, 0.8f});
  panel->btnPlayToggle = PanelButton(WidgetTemplates::CaptionButton(style, "pause"), c,
                                     {-3.6f, -0.9f}, *root, "OnBtnPlayToggle");
  PanelButton(WidgetTemplates::IconButton(style, "arrow_down"), c, {-1.9f, -0.9f}, *root,
              "OnBtnTimeDec");
  PanelButton(WidgetTemplates::IconButton(style, "arrow_up"), c, {-0.8f, -0.9f}, *root,
              "OnBtnTimeInc");
  PanelButton(WidgetTemplates::IconButton(style, "cross"), c, {0.3f, -0.9f}, *root, "Hide");
  return panel;
}

void DevTemplates::ShowFramesPerSecond() {
  constexpr float kSize = 5.0f;
  GameObject* root = CreateGameObject("FramesPerSecond");
  root->SetLayer(kOverlayLayer);
  root->transform().SetPosition({0.0f, 0.0f, -10.0f});
  auto* camera = root->AddComponent<Camera>();
  camera->orthographicSize = kSize;
  camera->depth = 100.0f;
  camera->cullingMask = 1u << kOverlayLayer;
  camera->clearFlags = CameraClearFlags::DepthOnly;

  GameObject* text = CreateGameObject("Counter", &root->transform());
  text->SetLayer(kOverlayLayer);
  const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  text->transform().SetLocalPosition({-kSize * aspect + 0.15f, kSize - 0.1f, 10.0f});
  auto* mesh = text->AddComponent<TextMesh>();
  mesh->characterSize = 0.35f;
  mesh->anchor = TextAnchor::UpperLeft;
  text->AddComponent<FramesPerSecond>();
  DontDestroyOnLoad(*root);
}

}  // namespace lm
