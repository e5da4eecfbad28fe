#include "content/scenes/mainMenu/MainMenuLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/ArtLibrary.h"
#include "content/scenes/mainMenu/BrowserSignIn.h"
#include "content/templates/DialogTemplates.h"
#include "content/templates/EffectTemplates.h"
#include "content/templates/MenuTemplates.h"
#include "content/templates/WidgetTemplates.h"
#include "engine/core/Application.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "framework/ui/DialogBgCreator.h"
#include "framework/ui/KTRButton3D.h"
#include "framework/ui/ScreenLayout.h"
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
// Narrower than this (half the width, in the interface's units), the links stand in a column.
constexpr float kNarrowHalfWidth = 6.0f;
constexpr float kColumnTop = -3.3f;
// Between the buttons of the links, and between a corner button and the safe area's edges.
constexpr float kGap = 0.25f;
constexpr float kCornerGap = 0.2f;
// The room the hero and the door take at the safe area's sides.
constexpr float kFigureRoom = 2.6f;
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

Style Scaled(const Style& style, float scale) {
  Style big = style;
  big.pixelsPerUnit *= scale;
  return big;
}

// A caption button showing the game text `textId`, the wide one for the names of web pages.
KTRButton3D* Caption(const Style& style, const char* textId, float scale, bool wide = false) {
  const Style big = Scaled(style, scale);
  KTRButton3D* button =
      wide ? WidgetTemplates::WideCaptionButton(big, "") : WidgetTemplates::CaptionButton(big, "");
  B::ShowGameText(*button->textBtn, textId);
  return button;
}

KTRButton3D* Icon(const Style& style, const char* icon, float scale = 1.0f) {
  return WidgetTemplates::IconButton(Scaled(style, scale), icon);
}

// A strip of grass along the bottom with the hero and the goal on it.
void Ground(Transform& parent, const Style& style, float halfWidth, float safeHalfWidth,
            float bottom) {
  GameObject* ground = B::Part("Ground", &parent, style, {0.0f, bottom + 0.5f, 0.0f});
  for (float x = -std::ceil(halfWidth) - 0.5f; x < halfWidth + 1.0f; x += 1.0f) {
    GameObject* tile = B::Part("Tile", &ground->transform(), style, {x, 0.0f, 0.0f});
    B::Picture(*tile, "pieces/ground_top", style, 0);
  }
  // The hero and the door keep to the screen's sides, out of the buttons' way; the hero hops
  // and the door's star glows.
  B::Adopt(EffectTemplates::HoppingHero(style), ground->transform(), {-safeHalfWidth + 0.9f, 0.5f});
  // Its bottom on the grass: half a tile up, then half its own height.
  B::Adopt(EffectTemplates::GlowingEndDoor(style), ground->transform(),
           {safeHalfWidth - 1.1f, 2.0f});
}

}  // namespace

MainMenuLayout MainMenuLayout::ForScreen() {
  MainMenuLayout layout;
  layout.aspect =
      static_cast<float>(Screen::width()) / static_cast<float>(std::max(Screen::height(), 1));
  layout.uiCameraSize = std::max(kMinUiCameraSize, kUiShownWidth / (2.0f * layout.aspect));
  const float unitsPerPixel =
      2.0f * layout.uiCameraSize / static_cast<float>(std::max(Screen::height(), 1));
  const glm::vec4 safe = ScreenLayout::safePixels();
  layout.safeHalf = glm::vec2(safe.z, safe.w) * 0.5f * unitsPerPixel;
  layout.thumbSide = ScreenLayout::ThumbPixels() * unitsPerPixel;
  layout.buttonSide = std::max(1.0f, layout.thumbSide);
  const float topMargin = layout.uiCameraSize - layout.safeHalf.y;
  layout.headerHeight = std::max(kHeaderHeight, topMargin + layout.buttonSide + 2.0f * kCornerGap);
  return layout;
}

float MainMenuLayout::headerButtonsDown() const {
  const float topMargin = uiCameraSize - safeHalf.y;
  return topMargin + (headerHeight - topMargin) * 0.5f;
}

Style MainMenuLayout::uiStyle() const {
  return {ArtLibrary::PixelsPerUnitFor(uiCameraSize), kUiLayer, 0};
}

Style MainMenuLayout::dialogStyle() const {
  return {ArtLibrary::PixelsPerUnitFor(uiCameraSize), kDialogLayer, 0};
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
  Ground(c, style, w, safeHalf.x, -s);
  const float b = buttonSide;
  const float big = std::max(1.3f, b);
  Button(Caption(style, "play_Text", big), c, {0.0f, -0.15f}, root, "OnBtnPlay", big);
  Button(Caption(style, "tutorial_Text", b), c, {0.0f, -1.6f}, gameCtrl, "LoadTutorial", b);
  // In the safe area's top corners.
  const glm::vec2 corner = safeHalf - glm::vec2(b * 0.5f + kCornerGap);
  Button(Icon(style, "settings", b), c, corner, root, "OnBtnSettings", b);
  if (!Application::isMobilePlatform() && Application::canQuit())
    Button(Icon(style, "exit", b), c, {-corner.x, corner.y}, gameCtrl, "QuitGame", b);
  const struct {
    const char* textId;
    const char* function;
  } links[] = {{"privacy_Text", "OpenURLPrivacy"},
               {"terms_Text", "OpenURLTOS"},
               {"rate_Text", "openAppOnAppStore"}};
  // Wide buttons, so that their captions stay whole: side by side above the grass between the
  // hero and the door, as large as that room allows but never below thumb size; on a narrow
  // screen, whose camera shows more height, in a column under the tutorial.
  const bool narrow = w < kNarrowHalfWidth;
  const float wide = WidgetTemplates::kWideButtonSize.x;
  const float rowRoom = 2.0f * (safeHalf.x - kFigureRoom);
  const float scale =
      narrow ? b : std::max(thumbSide, std::min(1.0f, rowRoom / (3.0f * wide + 2.0f * kGap)));
  const float rowY = -s + 1.3f + scale * 0.5f;
  for (int i = 0; i < 3; ++i) {
    const auto k = static_cast<float>(i);
    const glm::vec2 at = narrow ? glm::vec2(0.0f, kColumnTop - k * (scale + kGap))
                                : glm::vec2((k - 1.0f) * (wide * scale + kGap), rowY);
    Button(Caption(style, links[i].textId, scale, true), c, at, gameCtrl, links[i].function, scale);
  }
  return screen;
}

ScreenPlay* MainMenuLayout::BrowserScreen(GameObject& account) const {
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
  GameObject* header = B::Part("Header", &c, ui, {0.0f, s - headerHeight / 2, kHeaderDepth});
  // The band reaches past the screen's top and sides, so only its lower edge shows.
  const glm::vec2 band{2.0f * w + 1.0f, headerHeight + 1.2f};
  const glm::vec2 bandCentre{0.0f, 0.6f};
  B::Adopt(WidgetTemplates::Panel(ui, band), header->transform(), bandCentre);
  auto* mask = header->AddComponent<BoxCollider>();
  mask->SetCenter({bandCentre, 0.0f});
  mask->SetSize({band, 0.2f});
  screen->scrollMasks.emplace_back(header);
  Transform& h = header->transform();
  // The buttons and the heading share a line under the safe area's top, the buttons at its
  // sides.
  const float b = buttonSide;
  const float lineY = headerHeight * 0.5f - headerButtonsDown();
  const float buttonX = safeHalf.x - b * 0.5f - kCornerGap;
  GameObject* heading = B::Part("Heading", &h, ui, {0.0f, lineY, 0.0f});
  const float headingWidth = 2.0f * (buttonX - b * 0.5f - kCornerGap);
  B::ShowGameText(*B::Label(*heading, ui, 2, 0.55f, {headingWidth, 1.0f}), "myLevels_Text");
  // The header's buttons stand in front of its mask, which would catch their taps.
  for (KTRButton3D* button :
       {Button(Icon(ui, "back", b), h, {-buttonX, lineY}, root, "OnBtnBack", b),
        Button(Icon(ui, "settings", b), h, {buttonX, lineY}, root, "OnBtnSettings", b)}) {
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
  // The account bar covers the window's bottom; the content hangs a margin below the window's
  // top, and the last row keeps that margin above the bar too.
  const float barCover = BrowserSignIn::BarHeight(*this) * kGridCameraSize / uiCameraSize;
  screen->bottomRoom = ScreenPlay::kEntryHalfHeight + 2.0f * kGridTopMargin + barCover;
  for (auto [slot, textId] : {std::pair{&screen->levelsNotice, "levelsNotRead_Text"},
                              std::pair{&screen->memoryNotice, "levelsInMemory_Text"}}) {
    GameObject* notice = MenuTemplates::LevelsNotice(grid, textId);
    B::Adopt(notice, levels->transform(), {0.0f, 0.0f});
    notice->SetActive(false);
    *slot = notice;
  }

  const DialogTemplates::DeleteLevelParts question =
      DialogTemplates::DeleteLevel(dialogStyle(), *root);
  B::Adopt(question.root, c, {0.0f, 0.0f});
  question.root->transform().SetLocalPosition({0.0f, 0.0f, kDialogDepth});
  question.root->SetActive(false);
  screen->dialogDeleteLevel = question.root;
  screen->textDeleteLvlName = question.name;
  BrowserSignIn::Add(*screen, c, *this, account);
  return screen;
}

}  // namespace lm
