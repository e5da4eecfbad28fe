#include "content/scenes/mainMenu/MainMenuLayout.h"

#include <algorithm>
#include <cmath>

#include "content/ArtLibrary.h"
#include "content/scenes/mainMenu/BrowserSignIn.h"
#include "content/templates/DialogTemplates.h"
#include "content/templates/WidgetTemplates.h"
#include "engine/core/Application.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "framework/ui/DialogBgCreator.h"
#include "framework/ui/KTRButton3D.h"
#include "framework/ui/ScrollZone.h"
#include "menus/ScreenMain.h"
#include "menus/ScreenPlay.h"

namespace lm {
namespace {

using B = TemplateBuilder;
using Style = TemplateBuilder::Style;

// The header lies in front of the grid's window, so rays meet it first.
constexpr float kHeaderDepth = -1.0f;
constexpr float kDialogDepth = -2.0f;
// Buttons lie this far in front of what they are on.
constexpr float kInFront = -0.3f;
// The small buttons of the legal pages and the store.
constexpr float kLinkScale = 0.72f;
// Narrower than this (half the width, in the interface's units), the links stand in a column.
constexpr float kNarrowHalfWidth = 6.0f;
constexpr float kColumnTop = -3.3f;
constexpr float kColumnStep = 1.3f;
// Room between the header and the first row of entries, in the grid's units.
constexpr float kGridTopMargin = 0.4f;

KTRButton3D* Button(KTRButton3D* button, Transform& parent, glm::vec2 at, GameObject* target,
                    const char* function, float scale = 1.0f) {
  B::Adopt(button, parent, at);
  button->transform().SetLocalScale({scale, scale, 1.0f});
  button->callFunctionOn = target;
  button->function = function;
  return button;
}

KTRButton3D* Caption(const Style& style, const char* textId, float scale) {
  Style big = style;
  big.pixelsPerUnit *= scale;
  KTRButton3D* button = WidgetTemplates::CaptionButton(big, "");
  B::ShowGameText(*button->textBtn, textId);
  return button;
}

KTRButton3D* WideCaption(const Style& style, const char* textId) {
  KTRButton3D* button = WidgetTemplates::WideCaptionButton(style, "");
  B::ShowGameText(*button->textBtn, textId);
  return button;
}

KTRButton3D* Icon(const Style& style, const char* icon, float scale = 1.0f) {
  Style big = style;
  big.pixelsPerUnit *= scale;
  return WidgetTemplates::IconButton(big, icon);
}

// A strip of grass along the bottom with the hero and the goal on it.
void Ground(Transform& parent, const Style& style, float halfWidth, float bottom) {
  GameObject* ground = B::Part("Ground", &parent, style, {0.0f, bottom + 0.5f, 0.0f});
  for (float x = -std::ceil(halfWidth) - 0.5f; x < halfWidth + 1.0f; x += 1.0f) {
    GameObject* tile = B::Part("Tile", &ground->transform(), style, {x, 0.0f, 0.0f});
    B::Picture(*tile, "pieces/ground_top", style, 0);
  }
  GameObject* hero = B::Part("Hero", &ground->transform(), style);
  auto* sr = hero->AddComponent<SpriteRenderer>();
  sr->sprite = ArtLibrary::Get("character/hero_idle_0", style.pixelsPerUnit, {0.5f, 0.0f});
  // The hero and the door keep to the screen's sides, out of the buttons' way.
  hero->transform().SetLocalPosition({-halfWidth + 0.9f, 0.5f, 0.0f});
  GameObject* door = B::Part("Door", &ground->transform(), style);
  // Its bottom on the grass: half a tile up, then half its own height.
  door->transform().SetLocalPosition({halfWidth - 1.1f, 2.0f, 0.0f});
  B::Picture(*door, "pieces/end_door", style, 0);
}

}  // namespace

MainMenuLayout MainMenuLayout::ForScreen() {
  MainMenuLayout layout;
  layout.aspect =
      static_cast<float>(Screen::width()) / static_cast<float>(std::max(Screen::height(), 1));
  layout.uiCameraSize = std::max(kMinUiCameraSize, kUiShownWidth / (2.0f * layout.aspect));
  return layout;
}

Style MainMenuLayout::uiStyle() const {
  return {ArtLibrary::PixelsPerUnitFor(uiCameraSize), kUiLayer, 0};
}

Style MainMenuLayout::gridStyle() const {
  return {ArtLibrary::PixelsPerUnitFor(kGridCameraSize), kGridLayer, 0};
}

ScreenMain* MainMenuLayout::TitleScreen(GameObject* gameCtrl) const {
  const Style style = uiStyle();
  const float s = uiCameraSize;
  const float w = uiHalfWidth();
  GameObject* root = B::Part("ScreenMain", nullptr, style);
  auto* screen = root->AddComponent<ScreenMain>();
  GameObject* content = B::Part("Content", &root->transform(), style);
  screen->contentParent = content;
  Transform& c = content->transform();

  GameObject* title = B::Part("Title", &c, style, {0.0f, s * 0.42f, 0.0f});
  B::Picture(*title, "splash/title_ledgemaker", style, 0);
  Ground(c, style, w, -s);
  Button(Caption(style, "play_Text", 1.3f), c, {0.0f, -0.15f}, root, "OnBtnPlay", 1.3f);
  Button(Caption(style, "tutorial_Text", 1.0f), c, {0.0f, -1.6f}, gameCtrl, "LoadTutorial");
  Button(Icon(style, "settings"), c, {w - 0.8f, s - 0.8f}, root, "OnBtnSettings");
  if (!Application::isMobilePlatform())
    Button(Icon(style, "exit"), c, {-w + 0.8f, s - 0.8f}, gameCtrl, "QuitGame");
  const struct {
    const char* textId;
    const char* function;
  } links[] = {{"privacy_Text", "OpenURLPrivacy"},
               {"terms_Text", "OpenURLTOS"},
               {"rate_Text", "openAppOnAppStore"}};
  // Side by side above the grass where they fit; on a narrow screen, whose camera shows more
  // height, in a column of wide buttons under the tutorial, so that their captions stay legible.
  const bool narrow = w < kNarrowHalfWidth;
  const float linkY = -s + 1.65f;
  for (int i = 0; i < 3; ++i) {
    const auto k = static_cast<float>(i);
    if (narrow) {
      Button(WideCaption(style, links[i].textId), c, {0.0f, kColumnTop - k * kColumnStep}, gameCtrl,
             links[i].function);
    } else {
      Button(Caption(style, links[i].textId, kLinkScale), c, {(k - 1.0f) * 1.9f, linkY}, gameCtrl,
             links[i].function, kLinkScale);
    }
  }
  return screen;
}

ScreenPlay* MainMenuLayout::BrowserScreen() const {
  const Style ui = uiStyle();
  const Style grid = gridStyle();
  GameObject* root = B::Part("ScreenPlay", nullptr, ui);
  auto* screen = root->AddComponent<ScreenPlay>();
  GameObject* content = B::Part("Content", &root->transform(), ui);
  content->SetActive(false);
  screen->contentParent = content;
  Transform& c = content->transform();

  // The header, on the interface's camera, in front of the grid's top rows.
  const float s = uiCameraSize;
  const float w = uiHalfWidth();
  GameObject* header = B::Part("Header", &c, ui, {0.0f, s - kHeaderHeight / 2, kHeaderDepth});
  // The band reaches past the screen's top and sides, so only its lower edge shows.
  const glm::vec2 band{2.0f * w + 1.0f, kHeaderHeight + 1.2f};
  const glm::vec2 bandCentre{0.0f, 0.6f};
  B::Adopt(WidgetTemplates::Panel(ui, band), header->transform(), bandCentre);
  auto* mask = header->AddComponent<BoxCollider>();
  mask->SetCenter({bandCentre, 0.0f});
  mask->SetSize({band, 0.2f});
  screen->scrollMasks.emplace_back(header);
  Transform& h = header->transform();
  GameObject* heading = B::Part("Heading", &h, ui);
  B::ShowGameText(*B::Label(*heading, ui, 2, 0.55f, {2.0f * w - 4.0f, 1.0f}), "myLevels_Text");
  // The header's buttons stand in front of its mask, which would catch their taps.
  for (KTRButton3D* button :
       {Button(Icon(ui, "back"), h, {-w + 0.8f, 0.0f}, root, "OnBtnBack"),
        Button(Icon(ui, "settings"), h, {w - 0.8f, 0.0f}, root, "OnBtnSettings")}) {
    button->transform().SetLocalPosition(button->transform().localPosition() +
                                         glm::vec3(0.0f, 0.0f, kInFront));
  }

  // The levels' zone, on the grid's camera: its window is the screen below the header, and
  // the entries hang from its top edge.
  const float top = gridTop();
  const float bottom = gridBottom();
  const glm::vec2 window{2.0f * gridHalfWidth(), top - bottom};
  GameObject* zoneObject = B::Part("LevelsZone", &c, grid, {0.0f, (top + bottom) / 2, 0.0f});
  auto* collider = zoneObject->AddComponent<BoxCollider>();
  collider->SetSize({window, 0.2f});
  GameObject* zoneTop = B::Part("ZoneTop", &c, grid, {0.0f, top - kGridTopMargin, 0.0f});
  GameObject* levels = B::Part("Levels", &zoneTop->transform(), grid);
  auto* zone = zoneObject->AddComponent<ScrollZone>();
  zone->scrollTrans = &levels->transform();
  zone->zoneCollider = collider;
  zone->useScrollX = false;
  zone->zoneVisibleSize = window;
  zone->contentSize = {gridContentWidth(), window.y};
  zone->onScrollChangeUpdateObj = root;
  screen->scrollZoneLevels = zone;

  const DialogTemplates::DeleteLevelParts question = DialogTemplates::DeleteLevel(ui, *root);
  B::Adopt(question.root, c, {0.0f, 0.0f});
  question.root->transform().SetLocalPosition({0.0f, 0.0f, kDialogDepth});
  question.root->SetActive(false);
  screen->dialogDeleteLevel = question.root;
  screen->textDeleteLvlName = question.name;
  BrowserSignIn::Add(*screen, c, *this);
  return screen;
}

}  // namespace lm
