#include "content/templates/AlertTemplates.h"

#include "content/ArtLibrary.h"
#include "content/templates/Colours.h"
#include "content/templates/TemplateBuilder.h"
#include "content/templates/WidgetTemplates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "framework/ui/AlertManager.h"
#include "framework/ui/AlertPanel.h"
#include "framework/ui/DialogBgCreator.h"
#include "framework/ui/KTRButton3D.h"
#include "framework/ui/ModalPanel.h"

namespace lm {
namespace {

using Style = TemplateBuilder::Style;
using B = TemplateBuilder;

// The camera's least half height; across, it shows the panel with a margin on each side.
constexpr float kCameraSize = 5.0f;
constexpr float kSideMargin = 0.5f;
// Side by side where the screen is wide enough for the wide panel; on a narrower one (a phone
// held upright) a smaller panel with the texts over more lines, so that they stay as large.
constexpr AlertPanel::Arrangement kWide{AlertTemplates::kPanelSize,
                                        {0.0f, 2.2f},
                                        {9.0f, 1.0f},
                                        {0.0f, 0.35f},
                                        {9.0f, 2.4f},
                                        {0.0f, -2.05f}};
constexpr AlertPanel::Arrangement kNarrow{{7.0f, 8.0f},  {0.0f, 2.95f}, {6.2f, 1.4f},
                                          {0.0f, 0.55f}, {6.2f, 3.0f},  {0.0f, -2.8f}};
// The OK button is a thumb high under any camera the panel is fitted to, on a phone held either
// way.
constexpr float kOkScale = 1.4f;
// Past the edges of any screen the camera is fitted to, from eight times wider than high to
// eight times higher than wide.
constexpr glm::vec2 kBackdropSize{100.0f, 100.0f};
// Drawing order inside the alert; widgets use two orders from kWidgets.
constexpr int kPanel = 1;
constexpr int kWidgets = 2;
constexpr int kLabels = 4;

void Backdrop(Transform& root, const Style& style) {
  GameObject* backdrop = B::Part("Backdrop", &root, style, {0.0f, 0.0f, 1.0f});
  backdrop->AddComponent<BoxCollider>()->SetSize({kBackdropSize, 0.2f});
  SpriteRenderer* dim = B::Picture(*backdrop, "ui/panel_centre", style, 0);
  dim->color = Colours::kDim;
  backdrop->transform().SetLocalScale({kBackdropSize / dim->sprite->worldSize(), 1.0f});
}

TextLabel* Text(Transform& parent, const Style& style, glm::vec2 at, float fontSize,
                glm::vec2 box) {
  TextLabel* label =
      B::Label(*B::Part("Text", &parent, style, {at, 0.0f}), style, kLabels, fontSize, box);
  // Titles and messages are shown as they come, never read as markup.
  label->richText = false;
  return label;
}

}  // namespace

AlertPanel* AlertTemplates::Panel() {
  const Style style{ArtLibrary::PixelsPerUnitFor(kCameraSize), AlertManager::kLayer, 0};
  GameObject* root = B::Part("AlertPanel", nullptr, style);
  auto* panel = root->AddComponent<AlertPanel>();

  GameObject* eye = B::Part("AlertCamera", &root->transform(), style, {0.0f, 0.0f, -10.0f});
  panel->camera = eye->AddComponent<Camera>();
  panel->camera->orthographicSize = kCameraSize;
  panel->camera->depth = kCameraDepth;
  panel->camera->cullingMask = 1u << AlertManager::kLayer;
  panel->camera->clearFlags = CameraClearFlags::DepthOnly;
  panel->leastCameraSize = kCameraSize;
  panel->margin = kSideMargin;
  panel->wide = kWide;
  panel->narrow = kNarrow;

  Backdrop(root->transform(), style);
  Style panelStyle = style;
  panelStyle.sortingOrder = kPanel;
  panel->background = B::Adopt(WidgetTemplates::Panel(panelStyle, kWide.panelSize),
                               root->transform(), {0.0f, 0.0f});
  GameObject* shield = B::Part("Shield", &root->transform(), style, {0.0f, 0.0f, 0.5f});
  panel->shield = shield->AddComponent<BoxCollider>();
  panel->shield->SetSize({kWide.panelSize, 0.2f});

  panel->textTitle = Text(root->transform(), style, kWide.titleAt, 0.5f, kWide.titleBox);
  panel->textMessage = Text(root->transform(), style, kWide.messageAt, 0.34f, kWide.messageBox);
  Style widgets = style;
  widgets.sortingOrder = kWidgets;
  widgets.pixelsPerUnit *= kOkScale;
  KTRButton3D* ok =
      B::Adopt(WidgetTemplates::CaptionButton(widgets, ""), root->transform(), kWide.okAt);
  ok->transform().SetLocalScale({kOkScale, kOkScale, 1.0f});
  B::ShowGameText(*ok->textBtn, "ok_Text");
  panel->btnOk = ok;

  auto* modal = root->AddComponent<ModalPanel>();
  modal->camera = panel->camera;
  modal->backButton = ok;
  return panel;
}

}  // namespace lm
