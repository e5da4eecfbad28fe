#include "content/scenes/mainMenu/BrowserSignIn.h"

#include "content/scenes/mainMenu/MainMenuLayout.h"
#include "content/templates/AlertTemplates.h"
#include "content/templates/WidgetTemplates.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "framework/ui/AlertManager.h"
#include "framework/ui/DialogBgCreator.h"
#include "framework/ui/KTRButton3D.h"
#include "menus/ScreenPlay.h"
#include "online/PlayerSignIn.h"

namespace lm {
namespace {

using B = TemplateBuilder;

// In front of the grid's window, like the header, so rays meet the bar first; its buttons
// stand in front of the bar's mask.
constexpr float kBarDepth = -1.0f;
constexpr float kInFront = -0.3f;
constexpr float kButtonGap = 0.2f;

}  // namespace

void BrowserSignIn::Add(ScreenPlay& screen, Transform& content, const MainMenuLayout& layout) {
  const TemplateBuilder::Style ui = layout.uiStyle();
  GameObject& root = screen.gameObject();
  auto* alerts = root.AddComponent<AlertManager>();
  alerts->panelTemplate = AlertTemplates::Panel();
  root.AddComponent<PlayerSignIn>()->alertManager = alerts;

  const float s = layout.uiCameraSize;
  const float w = layout.uiHalfWidth();
  GameObject* bar = B::Part("AccountBar", &content, ui, {0.0f, -s + kBarHeight / 2, kBarDepth});
  // The band reaches past the screen's bottom and sides, so only its upper edge shows.
  const glm::vec2 band{2.0f * w + 1.0f, kBarHeight + 1.2f};
  const glm::vec2 bandCentre{0.0f, -0.6f};
  B::Adopt(WidgetTemplates::Panel(ui, band), bar->transform(), bandCentre);
  auto* mask = bar->AddComponent<BoxCollider>();
  mask->SetCenter({bandCentre, 0.0f});
  mask->SetSize({band, 0.2f});
  screen.scrollMasks.emplace_back(bar);

  const struct {
    const char* textId;
    const char* function;
    float side;
  } buttons[] = {{"appleSignIn_Text", "OnBtnAppleSignIn", -1.0f},
                 {"googleSignIn_Text", "OnBtnGoogleSignIn", 1.0f}};
  const float x = (WidgetTemplates::kWideButtonSize.x + kButtonGap) / 2;
  for (const auto& b : buttons) {
    KTRButton3D* button = WidgetTemplates::WideCaptionButton(ui, "");
    B::ShowGameText(*button->textBtn, b.textId);
    B::Adopt(button, bar->transform(), {b.side * x, 0.0f});
    button->transform().SetLocalPosition(button->transform().localPosition() +
                                         glm::vec3(0.0f, 0.0f, kInFront));
    button->callFunctionOn = &root;
    button->function = b.function;
  }
}

}  // namespace lm
