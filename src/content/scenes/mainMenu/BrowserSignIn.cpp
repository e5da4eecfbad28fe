#include "content/scenes/mainMenu/BrowserSignIn.h"

#include <algorithm>

#include "content/scenes/mainMenu/MainMenuLayout.h"
#include "content/scenes/mainMenu/SignInUnavailable.h"
#include "content/templates/AlertTemplates.h"
#include "content/templates/WidgetTemplates.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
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

// Thumb-sized buttons over the safe area's bottom: side by side where they fit across it,
// else one over the other.
glm::vec2 ButtonSize(const MainMenuLayout& layout) {
  return WidgetTemplates::kWideButtonSize * layout.buttonSide;
}

bool Stacked(const MainMenuLayout& layout) {
  return 2.0f * ButtonSize(layout).x + 3.0f * kButtonGap > 2.0f * layout.safeHalf.x;
}

float BottomMargin(const MainMenuLayout& layout) {
  return layout.uiCameraSize - layout.safeHalf.y;
}

}  // namespace

GameObject* BrowserSignIn::MakeAccount() {
  GameObject* account = CreateGameObject("Account");
  auto* alerts = account->AddComponent<AlertManager>();
  alerts->panelTemplate = AlertTemplates::Panel();
  account->AddComponent<PlayerSignIn>()->alertManager = alerts;
  account->AddComponent<SignInUnavailable>()->alertManager = alerts;
  return account;
}

float BrowserSignIn::BarHeight(const MainMenuLayout& layout) {
  const float rows = Stacked(layout) ? 2.0f : 1.0f;
  return std::max(kBarHeight,
                  BottomMargin(layout) + rows * ButtonSize(layout).y + (rows + 1.0f) * kButtonGap);
}

void BrowserSignIn::Add(ScreenPlay& screen, Transform& content, const MainMenuLayout& layout,
                        GameObject& account) {
  const TemplateBuilder::Style ui = layout.uiStyle();

  const float s = layout.uiCameraSize;
  const float w = layout.uiHalfWidth();
  const float b = layout.buttonSide;
  const glm::vec2 wide = ButtonSize(layout);
  const bool stacked = Stacked(layout);
  const float bottomMargin = BottomMargin(layout);
  const float height = BarHeight(layout);
  GameObject* bar = B::Part("AccountBar", &content, ui, {0.0f, -s + height / 2, kBarDepth});
  // The band reaches past the screen's bottom and sides, so only its upper edge shows.
  const glm::vec2 band{2.0f * w + 1.0f, height + 1.2f};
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
  // The middle of the buttons' room, above the safe area's bottom, in the bar's units.
  const float middle = -height / 2 + bottomMargin + (height - bottomMargin) / 2;
  const glm::vec2 step = stacked ? glm::vec2(0.0f, (wide.y + kButtonGap) / 2)
                                 : glm::vec2((wide.x + kButtonGap) / 2, 0.0f);
  TemplateBuilder::Style big = ui;
  big.pixelsPerUnit *= b;
  const bool available = SignInUnavailable::SignInAvailable();
  for (const auto& entry : buttons) {
    KTRButton3D* button = WidgetTemplates::WideCaptionButton(big, "");
    button->transform().SetLocalScale({b, b, 1.0f});
    B::ShowGameText(*button->textBtn, available ? entry.textId : SignInUnavailable::kButtonText);
    // Apple first: on the left, or on top.
    const glm::vec2 at = stacked ? glm::vec2(0.0f, middle - entry.side * step.y)
                                 : glm::vec2(entry.side * step.x, middle);
    B::Adopt(button, bar->transform(), at);
    button->transform().SetLocalPosition(button->transform().localPosition() +
                                         glm::vec3(0.0f, 0.0f, kInFront));
    button->callFunctionOn = &account;
    button->function = available ? entry.function : "OnBtnSignInUnavailable";
  }
}

}  // namespace lm
