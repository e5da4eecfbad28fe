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
#include "framework/ui/DialogBgCreator.h"
#include "framework/ui/InputManager.h"
#include "framework/ui/InputTextBox.h"
#include "framework/ui/KTRButton3D.h"
#include "framework/ui/KTRSlider.h"
#include "framework/ui/PopUp.h"
#include "framework/ui/ScrollInputCtrl.h"
#include "framework/ui/ScrollZone.h"
#include "menus/DialogNameLevel.h"
#include "menus/DialogSettings.h"
#include "menus/WidgetGallery.h"

namespace lm {
namespace {

using Style = WidgetTemplates::Style;
using B = TemplateBuilder;

// The three columns of the gallery: buttons and the slider, the list, the text box and the
// dialogs' buttons; each column on a panel of its own.
constexpr float kColumn = 5.7f;
constexpr glm::vec2 kColumnPanel{5.6f, 8.0f};
constexpr float kColumnsY = -0.2f;
constexpr float kHeaderY = 3.25f;
// The list's content lies far from the rest, where only the list's camera sees it.
constexpr glm::vec3 kListSpace{100.0f, 0.0f, 0.0f};
constexpr float kScrollScreenHeight = 24.0f;
// A nine-piece box is at least two corners (1 unit) high.
constexpr float kEntryHeight = 1.1f;
constexpr float kEntryPadding = 0.1f;
constexpr Color kEntryTints[] = {{1.0f, 1.0f, 1.0f, 1.0f}, {0.85f, 1.0f, 0.85f, 1.0f}};

GameObject* Placed(const char* name, glm::vec3 at, Transform* parent = nullptr) {
  GameObject* o = CreateGameObject(name, parent);
  o->transform().SetLocalPosition(at);
  return o;
}

// Labels are drawn over the panels and widgets.
TextLabel* Label(const char* name, glm::vec2 at, float fontSize, float width, int layer = 0) {
  GameObject* o = Placed(name, {at, 0.0f});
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

void ColumnPanel(const Style& style, float x) {
  B::Place(*WidgetTemplates::Panel(style, kColumnPanel), {x, kColumnsY});
}

KTRButton3D* PickButton(const KTRButton3D& original, glm::vec2 at, GameObject& gallery,
                        const char* argument) {
  KTRButton3D* button = B::Place(original, at);
  button->callFunctionOn = &gallery;
  button->function = "OnBtnGalleryPick";
  button->argument = argument;
  return button;
}

void ButtonsColumn(const Style& style, GameObject& gallery) {
  const Style widgets{style.pixelsPerUnit, 0, 2};
  ColumnPanel(style, -kColumn);
  Label("Buttons", {-kColumn, kHeaderY}, 0.4f, 5.0f)->text = "Buttons";
  KTRButton3D* play =
      PickButton(*WidgetTemplates::CaptionButton(widgets, ""), {-kColumn, 2.2f}, gallery, "play");
  B::ShowGameText(*play->textBtn, "play_Text");

  KTRButton3D* hint = PickButton(*WidgetTemplates::CaptionButton(widgets, "Hold me"),
                                 {-kColumn, 0.9f}, gallery, "hold me");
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
    PickButton(*icons[i], {-kColumn + 1.4f * static_cast<float>(i - 1), -0.4f}, gallery, names[i]);

  Label("SliderHeader", {-kColumn, -1.5f}, 0.4f, 5.0f)->text = "Slider";
  GameObject* rail = B::Place(*WidgetTemplates::Slider(widgets), {-kColumn, -2.5f});
  auto* slider = rail->GetComponentInChildren<KTRSlider>();
  slider->updateCallOnObj = &gallery;
  slider->SetSliderValue(0.5f);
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
    TextLabel* label = Label("Entry", {}, 0.38f, 4.0f, WidgetGallery::kListLayer);
    label->transform().SetParent(&entry->transform(), false);
    label->text = "Entry " + std::to_string(i + 1);
  }
}

// The window on the main layer catches the pointer for the scroll controller; the entries lie
// in the list's own space, drawn by the list's camera into the window.
void ListColumn(const Style& style, Camera& mainCamera, ScrollInputCtrl& scroll) {
  const glm::vec2 window = WidgetGallery::kListWindowSize;
  B::Place(*WidgetTemplates::Panel(style, window + glm::vec2(0.4f)),
           WidgetGallery::kListWindowCentre);
  GameObject* catcher = Placed("ListWindow", {WidgetGallery::kListWindowCentre, 0.5f});
  auto* collider = catcher->AddComponent<BoxCollider>();
  collider->SetSize({window, 0.2f});

  GameObject* space = Placed("ListSpace", kListSpace);
  GameObject* content = Placed("ListContent", {}, &space->transform());
  ListEntries(style, content->transform());
  auto* zone = catcher->AddComponent<ScrollZone>();
  zone->scrollTrans = &content->transform();
  zone->zoneCollider = collider;
  zone->useScrollX = false;
  // The scroll controller measures pointers as if the screen showed 24 units of height; this
  // camera shows 10, so the content is slowed down to follow the finger.
  zone->directionMultipliers.y = 2.0f * WidgetGallery::kCameraSize / kScrollScreenHeight;
  zone->zoneVisibleSize = window;
  zone->contentSize = {window.x, kEntryHeight * WidgetGallery::kListEntries + 2.0f * kEntryPadding};
  scroll.inputCamera = &mainCamera;
  scroll.SetScrollZones({zone});
}

void DialogsColumn(const Style& style, WidgetGallery& gallery) {
  const Style widgets{style.pixelsPerUnit, 0, 2};
  ColumnPanel(style, kColumn);
  Label("TextBoxHeader", {kColumn, kHeaderY}, 0.4f, 5.0f)->text = "Text box";
  InputTextBox* box =
      B::Place(*DialogTemplates::TextField(widgets, {4.8f, 1.1f}, 0.42f), {kColumn, 2.2f});
  box->charMaxLength = 20;
  box->onSubmitCallObj = &gallery.gameObject();
  gallery.textBox = box;

  Label("DialogsHeader", {kColumn, 0.9f}, 0.4f, 5.0f)->text = "Dialogs";
  const struct {
    const char* textId;
    const char* function;
    float y;
  } openers[] = {{"settings_Text", "OnBtnOpenSettings", -0.2f},
                 {"newLevel_Text", "OnBtnOpenNameLevel", -1.5f}};
  for (const auto& o : openers) {
    KTRButton3D* button = B::Place(*WidgetTemplates::CaptionButton(widgets, ""), {kColumn, o.y});
    B::ShowGameText(*button->textBtn, o.textId);
    button->callFunctionOn = &gallery.gameObject();
    button->function = o.function;
  }
  KTRButton3D* effects =
      B::Place(*WidgetTemplates::CaptionButton(widgets, "Effects"), {kColumn, -2.8f});
  effects->callFunctionOn = &gallery.gameObject();
  effects->function = "OnBtnShowEffects";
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

  GameObject* input = CreateGameObject("Input");
  auto* dispatcher = input->AddComponent<InputManager>();
  // The dialogs' camera is listed last, so it is tried first.
  dispatcher->inputCameras = {mainCamera, dialogCamera};
  auto* scroll = input->AddComponent<ScrollInputCtrl>();

  const Style style{ArtLibrary::PixelsPerUnitFor(WidgetGallery::kCameraSize), 0, 0};
  gallery.mainCamera = mainCamera;
  gallery.listCamera = listCamera;
  gallery.dialogCamera = dialogCamera;
  const Style dialogs{style.pixelsPerUnit, WidgetGallery::kDialogLayer, 0};
  gallery.settingsTemplate = DialogTemplates::Settings(dialogs);
  gallery.nameLevelTemplate = DialogTemplates::NameLevel(dialogs);

  Label("Title", {0.0f, 4.45f}, 0.5f, 12.0f)->text = "Widget gallery";
  gallery.textStatus = Label("Status", {0.0f, -4.6f}, 0.36f, 16.0f);
  gallery.textStatus->text = "Tap, drag, scroll and type";
  ButtonsColumn(style, galleryObject);
  ListColumn(style, *mainCamera, *scroll);
  DialogsColumn(style, gallery);
  EffectsPageLayout::Build(gallery, style);
}

}  // namespace lm
