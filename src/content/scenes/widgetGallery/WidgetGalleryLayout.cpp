#include <string>
#include <string_view>

#include "content/ArtLibrary.h"
#include "content/scenes/widgetGallery/EffectsPageLayout.h"
#include "content/scenes/widgetGallery/WidgetGalleryLayout.h"
#include "content/templates/Colours.h"
#include "content/templates/DialogTemplates.h"
#include "content/templates/WidgetTemplates.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/text/TextLabel.h"
#include "framework/ui/BackKey.h"
#include "framework/ui/DialogBgCreator.h"
#include "framework/ui/InputManager.h"
#include "framework/ui/InputTextBox.h"
#include "framework/ui/KTRButton3D.h"
#include "framework/ui/KTRSlider.h"
#include "framework/ui/PopUp.h"
#include "framework/ui/ScreenLayout.h"
#include "framework/ui/ScrollInputCtrl.h"
#include "framework/ui/ScrollZone.h"
#include "menus/DialogNameLevel.h"
#include "menus/DialogSettings.h"
#include "menus/GalleryPage.h"
#include "menus/WidgetGallery.h"

namespace lm {
namespace {

using Style = WidgetTemplates::Style;
using B = TemplateBuilder;

// The three columns of the gallery (buttons and the slider, the list, the text box and the
// dialogs' buttons), each on a panel of its own; what is in a column stands around the panel's
// middle. The gallery's page places the columns, the title and the status line.
constexpr float kHeaderY = 3.45f;
// The list's content lies far from the rest, where only the list's camera sees it.
constexpr glm::vec3 kListSpace{100.0f, 0.0f, 0.0f};
// A nine-piece box is at least two corners (1 unit) high.
constexpr float kEntryHeight = 1.1f;
constexpr float kEntryPadding = 0.1f;
constexpr Color kEntryTints[] = {{1.0f, 1.0f, 1.0f, 1.0f}, {0.85f, 1.0f, 0.85f, 1.0f}};
// Behind the widgets, so that the pointer meets them first; the list's window in between.
constexpr float kPageWindowDepth = 1.0f;
constexpr float kListWindowDepth = 0.5f;

GameObject* Placed(const char* name, glm::vec3 at, Transform* parent = nullptr) {
  GameObject* o = CreateGameObject(name, parent);
  o->transform().SetLocalPosition(at);
  return o;
}

// Labels are drawn over the panels and widgets.
TextLabel* Label(const char* name, glm::vec2 at, float fontSize, float width, Transform* parent,
                 int layer = 0) {
  GameObject* o = Placed(name, {at, 0.0f}, parent);
  o->SetLayer(layer);
  return B::Label(*o, {0.0f, layer, 0}, 10, fontSize, {width, fontSize * 2.0f});
}

Camera* AddCamera(const char* name, float depth, uint32_t layers, glm::vec3 at, int layer) {
  GameObject* o = Placed(name, at);
  o->SetLayer(layer);
  auto* camera = o->AddComponent<Camera>();
  camera->orthographicSize = WidgetGallery::kCameraSize;
  camera->depth = depth;
  camera->cullingMask = layers;
  camera->clearFlags = CameraClearFlags::DepthOnly;
  return camera;
}

// A column's root on the page, with its panel.
Transform& Column(const char* name, const Style& style, Transform& page) {
  Transform& column = Placed(name, {}, &page)->transform();
  B::Place(*WidgetTemplates::Panel(style, GalleryPage::kColumnPanel), {0.0f, 0.0f}, &column);
  return column;
}

KTRButton3D* PickButton(const KTRButton3D& original, glm::vec2 at, GameObject& gallery,
                        const char* argument, Transform& column) {
  KTRButton3D* button = B::Place(original, at, &column);
  button->callFunctionOn = &gallery;
  button->function = "OnBtnGalleryPick";
  button->argument = argument;
  return button;
}

// The level browser's two sign-in buttons, under the slider.
void AccountButtons(const Style& widgets, GameObject& gallery, Transform& column) {
  const struct {
    const char* caption;
    const char* function;
    float x;
  } signIns[] = {{"Apple", "OnBtnAppleSignIn", -1.25f}, {"Google", "OnBtnGoogleSignIn", 1.25f}};
  for (const auto& s : signIns) {
    KTRButton3D* button =
        B::Place(*WidgetTemplates::CaptionButton(widgets, s.caption), {s.x, -3.25f}, &column);
    button->callFunctionOn = &gallery;
    button->function = s.function;
  }
}

Transform& ButtonsColumn(const Style& style, GameObject& gallery, Transform& page) {
  const Style widgets{style.pixelsPerUnit, 0, 2};
  Transform& c = Column("ButtonsColumn", style, page);
  Label("Buttons", {0.0f, kHeaderY}, 0.4f, 5.0f, &c)->text = "Buttons";
  KTRButton3D* play =
      PickButton(*WidgetTemplates::CaptionButton(widgets, ""), {0.0f, 2.4f}, gallery, "play", c);
  B::ShowGameText(*play->textBtn, "play_Text");

  KTRButton3D* hint = PickButton(*WidgetTemplates::CaptionButton(widgets, "Hold me"), {0.0f, 1.1f},
                                 gallery, "hold me", c);
  Style popUps = widgets;
  popUps.sortingOrder = 20;
  hint->popUpPrefab = WidgetTemplates::PopUpBox(popUps);
  hint->popUpWait = 0.3f;
  hint->popUpOffset = {0.0f, 1.2f, -0.5f};
  hint->popUpText = "A pop-up over its button";

  const KTRButton3D* icons[] = {WidgetTemplates::IconButton(widgets, "edit"),
                                WidgetTemplates::IconButton(widgets, "delete"),
                                WidgetTemplates::IconButton(widgets, "zoom")};
  const char* names[] = {"edit", "delete", "zoom"};
  for (int i = 0; i < 3; ++i)
    PickButton(*icons[i], {1.4f * static_cast<float>(i - 1), -0.2f}, gallery, names[i], c);

  Label("SliderHeader", {0.0f, -1.25f}, 0.4f, 5.0f, &c)->text = "Slider";
  GameObject* rail = B::Place(*WidgetTemplates::Slider(widgets), {0.0f, -2.1f}, &c);
  auto* slider = rail->GetComponentInChildren<KTRSlider>();
  slider->updateCallOnObj = &gallery;
  slider->SetSliderValue(0.5f);
  AccountButtons(widgets, gallery, c);
  return c;
}

void ListEntries(const Style& style, Transform& content) {
  Style entries = style;
  entries.layer = WidgetGallery::kListLayer;
  const DialogBgCreator* entryTemplate = WidgetTemplates::Panel(
      entries, {WidgetGallery::kListWindowSize.x - 0.4f, kEntryHeight - kEntryPadding});
  const float top = WidgetGallery::kListWindowSize.y / 2 - kEntryPadding - kEntryHeight / 2;
  for (int i = 0; i < WidgetGallery::kListEntries; ++i) {
    const float y = top - kEntryHeight * static_cast<float>(i);
    DialogBgCreator* entry = B::Place(*entryTemplate, {0.0f, y}, &content);
    for (const auto& piece : entry->srBgObjs)
      piece->color = kEntryTints[i % 2];
    Label("Entry", {}, 0.38f, 4.0f, &entry->transform(), WidgetGallery::kListLayer)->text =
        "Entry " + std::to_string(i + 1);
  }
}

// The window on the main layer catches the pointer for the scroll controller; the entries lie
// in the list's own space, drawn by the list's camera into the window.
Transform& ListColumn(const Style& style, WidgetGallery& gallery, GalleryPage& page,
                      Transform& pageRoot) {
  const glm::vec2 window = WidgetGallery::kListWindowSize;
  Transform& c = Placed("ListColumn", {}, &pageRoot)->transform();
  B::Place(*WidgetTemplates::Panel(style, window + glm::vec2(0.4f)), {0.0f, 0.0f}, &c);
  GameObject* catcher = Placed("ListWindow", {0.0f, 0.0f, kListWindowDepth}, &c);
  auto* collider = catcher->AddComponent<BoxCollider>();
  collider->SetSize({window, 0.2f});
  gallery.listWindow = &catcher->transform();

  GameObject* space = Placed("ListSpace", kListSpace);
  GameObject* content = Placed("ListContent", {}, &space->transform());
  ListEntries(style, content->transform());
  auto* zone = catcher->AddComponent<ScrollZone>();
  zone->scrollTrans = &content->transform();
  zone->zoneCollider = collider;
  zone->useScrollX = false;
  zone->zoneVisibleSize = window;
  zone->contentSize = {window.x, kEntryHeight * WidgetGallery::kListEntries + 2.0f * kEntryPadding};
  page.listZone = zone;
  return c;
}

Transform& DialogsColumn(const Style& style, WidgetGallery& gallery, Transform& page) {
  const Style widgets{style.pixelsPerUnit, 0, 2};
  Transform& c = Column("DialogsColumn", style, page);
  Label("TextBoxHeader", {0.0f, kHeaderY}, 0.4f, 5.0f, &c)->text = "Text box";
  InputTextBox* box =
      B::Place(*DialogTemplates::TextField(widgets, {4.8f, 1.1f}, 0.42f, "nameLevelHint_Text"),
               {0.0f, 2.4f}, &c);
  box->charMaxLength = 20;
  box->onSubmitCallObj = &gallery.gameObject();
  gallery.textBox = box;

  Label("DialogsHeader", {0.0f, 1.1f}, 0.4f, 5.0f, &c)->text = "Dialogs";
  const struct {
    const char* textId;
    const char* function;
    float y;
  } openers[] = {{"settings_Text", "OnBtnOpenSettings", 0.0f},
                 {"newLevel_Text", "OnBtnOpenNameLevel", -1.3f}};
  for (const auto& o : openers) {
    KTRButton3D* button = B::Place(*WidgetTemplates::CaptionButton(widgets, ""), {0.0f, o.y}, &c);
    B::ShowGameText(*button->textBtn, o.textId);
    button->callFunctionOn = &gallery.gameObject();
    button->function = o.function;
  }
  KTRButton3D* effects =
      B::Place(*WidgetTemplates::CaptionButton(widgets, "Effects"), {0.0f, -2.6f}, &c);
  effects->callFunctionOn = &gallery.gameObject();
  effects->function = "OnBtnShowEffects";
  // The transfer lookup of the signed-in player, beside it.
  KTRButton3D* lookup = B::Place(*WidgetTemplates::IconButton(widgets, "zoom"), {2.05f, -2.6f}, &c);
  lookup->callFunctionOn = &gallery.gameObject();
  lookup->function = "OnBtnTransferLookup";
  return c;
}

// The page's window, which stays in the safe area, and the page that hangs from its top edge
// and scrolls in it.
Transform& PageInWindow(GalleryPage& page) {
  GameObject* window = Placed("PageWindow", {0.0f, 0.0f, kPageWindowDepth});
  auto* collider = window->AddComponent<BoxCollider>();
  Transform& top = Placed("PageTop", {}, &window->transform())->transform();
  // The widgets stand at depth 0, in front of the window.
  GameObject* pageRoot = Placed("Page", {0.0f, 0.0f, -kPageWindowDepth}, &top);
  auto* zone = window->AddComponent<ScrollZone>();
  zone->scrollTrans = &pageRoot->transform();
  zone->zoneCollider = collider;
  zone->useScrollX = false;
  zone->onScrollChangeUpdateObj = &page.gameObject();
  page.pageZone = zone;
  page.pageTop = &top;
  return pageRoot->transform();
}

}  // namespace

void WidgetGalleryLayout::Build(WidgetGallery& gallery) {
  SpawnBatch batch;
  GameObject& galleryObject = gallery.gameObject();
  constexpr uint32_t kDialogs = 1u << WidgetGallery::kDialogLayer;
  constexpr uint32_t kList = 1u << WidgetGallery::kListLayer;
  Camera* mainCamera = AddCamera("Main Camera", 0, ~(kDialogs | kList), {0, 0, -10}, 0);
  mainCamera->gameObject().SetTag("MainCamera");
  mainCamera->clearFlags = CameraClearFlags::SolidColor;
  mainCamera->backgroundColor = Colours::kSky;
  Camera* listCamera = AddCamera("List Camera", 1, kList, kListSpace + glm::vec3(0, 0, -10),
                                 WidgetGallery::kListLayer);
  Camera* dialogCamera =
      AddCamera("Dialog Camera", 2, kDialogs, {0, 0, -10}, WidgetGallery::kDialogLayer);
  gallery.mainCamera = mainCamera;
  gallery.listCamera = listCamera;
  gallery.dialogCamera = dialogCamera;

  GameObject* input = CreateGameObject("Input");
  auto* dispatcher = input->AddComponent<InputManager>();
  // The dialogs' camera is listed last, so it is tried first.
  dispatcher->inputCameras = {mainCamera, dialogCamera};
  auto* scroll = input->AddComponent<ScrollInputCtrl>();
  scroll->inputCamera = mainCamera;
  // The gallery is one screen: Back closes its dialogs and alerts.
  input->AddComponent<BackKey>();

  // The scale comes first: the art is drawn for it.
  auto* page = galleryObject.AddComponent<GalleryPage>();
  page->scroll = scroll;
  auto* layout = CreateGameObject("ScreenLayout")->AddComponent<ScreenLayout>();
  layout->camera = mainCamera;
  layout->followers = {dialogCamera};
  layout->designSize = GalleryPage::PageSize(GalleryPage::kColumns);
  layout->thumbUnits = WidgetTemplates::kButtonSize.y;
  layout->listeners = {&galleryObject};
  page->screenLayout = layout;
  gallery.screenLayout = layout;
  layout->Fit();
  const Style style{layout->pixelsPerUnit(), 0, 0};

  const Style dialogs{style.pixelsPerUnit, WidgetGallery::kDialogLayer, 0};
  gallery.settingsTemplate = DialogTemplates::Settings(dialogs);
  gallery.nameLevelTemplate = DialogTemplates::NameLevel(dialogs);

  Transform& pageRoot = PageInWindow(*page);
  TextLabel* title = Label("Title", {}, 0.5f, 12.0f, &pageRoot);
  title->text = "Widget gallery";
  page->title = &title->transform();
  gallery.textStatus = Label("Status", {}, 0.36f, 16.0f, &pageRoot);
  gallery.textStatus->text = "Tap, drag, scroll and type";
  page->status = &gallery.textStatus->transform();
  page->columns = {&ButtonsColumn(style, galleryObject, pageRoot),
                   &ListColumn(style, gallery, *page, pageRoot),
                   &DialogsColumn(style, gallery, pageRoot)};
  EffectsPageLayout::Build(gallery, style);
  layout->Fit();
}

}  // namespace lm
