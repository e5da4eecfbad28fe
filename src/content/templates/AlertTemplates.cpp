#include "content/templates/AlertTemplates.h"

#include "content/ArtLibrary.h"
#include "content/templates/WidgetTemplates.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "framework/ui/AlertManager.h"
#include "framework/ui/AlertPanel.h"
#include "framework/ui/DialogBgCreator.h"
#include "framework/ui/KTRButton3D.h"
#include "framework/ui/RichTextHelper.h"

namespace lm {
namespace {

using Style = WidgetTemplates::Style;

constexpr float kCameraSize = 5.0f;
constexpr glm::vec2 kBackdropSize{26.0f, 12.0f};
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.45f};
// Drawing order inside the alert; widgets use two orders from kWidgets.
constexpr int kPanel = 1;
constexpr int kWidgets = 2;
constexpr int kLabels = 4;

GameObject* Part(const char* name, Transform& parent, glm::vec3 at = {}) {
  GameObject* o = CreateGameObject(name, &parent);
  o->SetLayer(AlertManager::kLayer);
  o->transform().SetLocalPosition(at);
  return o;
}

void Backdrop(Transform& root, const Style& style) {
  GameObject* backdrop = Part("Backdrop", root, {0.0f, 0.0f, 1.0f});
  backdrop->AddComponent<BoxCollider>()->SetSize({kBackdropSize, 0.2f});
  auto* sr = backdrop->AddComponent<SpriteRenderer>();
  sr->sprite = ArtLibrary::Get("ui/panel_centre", style.pixelsPerUnit);
  sr->color = kDim;
  sr->sortingOrder = style.sortingOrder;
  backdrop->transform().SetLocalScale({kBackdropSize / sr->sprite->worldSize(), 1.0f});
}

TextLabel* Text(Transform& parent, const Style& style, glm::vec2 at, float fontSize,
                glm::vec2 box) {
  TextLabel* label =
      WidgetTemplates::Label(*Part("Text", parent, {at, 0.0f}), style, kLabels, fontSize, box);
  // Titles and messages are shown as they come, never read as markup.
  label->richText = false;
  return label;
}

}  // namespace

AlertPanel* AlertTemplates::Panel() {
  const Style style{ArtLibrary::PixelsPerUnitFor(kCameraSize), AlertManager::kLayer, 0};
  GameObject* root = CreateTemplate("AlertPanel");
  root->SetLayer(AlertManager::kLayer);
  auto* panel = root->AddComponent<AlertPanel>();

  GameObject* eye = Part("AlertCamera", root->transform(), {0.0f, 0.0f, -10.0f});
  panel->camera = eye->AddComponent<Camera>();
  panel->camera->orthographicSize = kCameraSize;
  panel->camera->depth = kCameraDepth;
  panel->camera->cullingMask = 1u << AlertManager::kLayer;
  panel->camera->clearFlags = CameraClearFlags::DepthOnly;

  Backdrop(root->transform(), style);
  Style panelStyle = style;
  panelStyle.sortingOrder = kPanel;
  DialogBgCreator* box = WidgetTemplates::Panel(panelStyle, kPanelSize);
  box->transform().SetParent(&root->transform(), false);
  GameObject* shield = Part("Shield", root->transform(), {0.0f, 0.0f, 0.5f});
  shield->AddComponent<BoxCollider>()->SetSize({kPanelSize, 0.2f});

  panel->textTitle = Text(root->transform(), style, {0.0f, 2.1f}, 0.5f, {9.0f, 1.0f});
  panel->textMessage = Text(root->transform(), style, {0.0f, 0.2f}, 0.34f, {9.0f, 2.6f});
  Style widgets = style;
  widgets.sortingOrder = kWidgets;
  KTRButton3D* ok = WidgetTemplates::CaptionButton(widgets, "");
  ok->transform().SetParent(&root->transform(), false);
  ok->transform().SetLocalPosition({0.0f, -2.0f, 0.0f});
  auto* caption = ok->textBtn->gameObject().AddComponent<RichTextHelper>();
  caption->text = ok->textBtn;
  caption->textString = "getTextFromID->ok_Text";
  panel->btnOk = ok;
  return panel;
}

}  // namespace lm
