#include "content/templates/DialogTemplates.h"

#include <string>
#include <string_view>

#include "content/ArtLibrary.h"
#include "content/templates/Colours.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "framework/ui/Dialog.h"
#include "framework/ui/DialogBgCreator.h"
#include "framework/ui/InputReceiver.h"
#include "framework/ui/InputTextBox.h"
#include "framework/ui/KTRButton3D.h"
#include "framework/ui/KTRSlider.h"
#include "framework/ui/LayoutVariants.h"
#include "framework/ui/LoadingIcon.h"
#include "framework/ui/LoadingIconOnClick.h"
#include "framework/ui/ModalPanel.h"
#include "menus/DialogNameLevel.h"
#include "menus/DialogSettings.h"

namespace lm {
namespace {

using Style = WidgetTemplates::Style;
using B = TemplateBuilder;

// Drawing order inside a dialog, above the style's base.
constexpr int kDim = 0;
constexpr int kPanel = 1;
constexpr int kWidgets = 2;  // widgets use two orders from here
constexpr int kLabels = 4;

// The backdrop lies behind the panel, and the panel's shield behind its widgets, so that rays
// meet the widgets first.
constexpr float kBackdropDepth = 1.0f;
constexpr float kShieldDepth = 0.5f;
// The buttons are a thumb high under the menus' cameras on a phone held either way (1.23 to 1.31
// units), with their captions grown alike.
constexpr float kButtonScale = 1.4f;
constexpr Color kFieldTint{0.9f, 0.9f, 0.9f, 1.0f};  // a shade darker than the panels
constexpr Color kHintInk{Colours::kInk.r, Colours::kInk.g, Colours::kInk.b, 0.5f};

Style WidgetStyle(const Style& style) {
  Style widgets = style;
  widgets.sortingOrder = style.sortingOrder + kWidgets;
  return widgets;
}

// A button template of the widgets' style, drawn crisp at the thumb's scale.
template <class Make>
KTRButton3D* ThumbSized(const Style& style, Make make) {
  Style big = WidgetStyle(style);
  big.pixelsPerUnit *= kButtonScale;
  KTRButton3D* button = make(big);
  button->transform().SetLocalScale({kButtonScale, kButtonScale, 1.0f});
  return button;
}

TextLabel* Label(GameObject& o, const Style& style, float fontSize, glm::vec2 box) {
  return B::Label(o, style, kLabels, fontSize, box);
}

TextLabel* GameTextLabel(Transform& parent, const char* name, const Style& style,
                         std::string_view textId, glm::vec2 at, float fontSize, glm::vec2 box) {
  TextLabel* label = Label(*B::Part(name, &parent, style, {at, 0.0f}), style, fontSize, box);
  B::ShowGameText(*label, textId);
  return label;
}

// A dimmed cover of the whole screen behind the dialog, with a collider that catches the
// pointer; with `closes` its relay reports to the dialog's object.
void Backdrop(GameObject& root, const Style& style, bool closes,
              glm::vec2 cover = DialogTemplates::kBackdropSize) {
  GameObject* backdrop =
      B::Part("Backdrop", &root.transform(), style, {0.0f, 0.0f, kBackdropDepth});
  backdrop->AddComponent<BoxCollider>()->SetSize({cover, 0.2f});
  if (closes) backdrop->AddComponent<InputReceiver>()->callOnObj = &root;
  GameObject* dim = B::Part("Dim", &backdrop->transform(), style);
  auto* sr = dim->AddComponent<SpriteRenderer>();
  sr->sprite = ArtLibrary::Get("ui/panel_centre", style.pixelsPerUnit);
  sr->color = Colours::kDim;
  sr->sortingOrder = style.sortingOrder + kDim;
  const glm::vec2 scale = cover / sr->sprite->worldSize();
  dim->transform().SetLocalScale({scale, 1.0f});
}

// Where a part of a dialog goes in its two arrangements.
struct Places {
  glm::vec2 wide;
  glm::vec2 narrow;
};

// The content: a nine-piece panel whose area shields the backdrop behind it, both sized by the
// arrangement in use, which the root's LayoutVariants picks.
GameObject* Content(GameObject& root, const Style& style, glm::vec2 wide, glm::vec2 narrow) {
  GameObject* content = B::Part("Content", &root.transform(), style);
  Style panelStyle = style;
  panelStyle.sortingOrder = style.sortingOrder + kPanel;
  DialogBgCreator* panel =
      B::Adopt(WidgetTemplates::Panel(panelStyle, wide), content->transform(), {0.0f, 0.0f});
  GameObject* shield = B::Part("Shield", &content->transform(), style, {0.0f, 0.0f, kShieldDepth});
  auto* collider = shield->AddComponent<BoxCollider>();
  collider->SetSize({wide, 0.2f});
  auto* variants = root.AddComponent<LayoutVariants>();
  variants->arrangements = {{wide, {}, {}}, {narrow, {}, {}}};
  variants->panel = panel;
  variants->panelCollider = collider;
  variants->content = &content->transform();
  return content;
}

// A label's box width in the two arrangements: a text takes the room of a wide panel and
// keeps off the edges (and the close button) of a narrow one.
struct Widths {
  float wide;
  float narrow;
};

LayoutVariants& VariantsOf(Transform& part) {
  return *part.root().gameObject().GetComponent<LayoutVariants>();
}

// Puts `part` at its wide place and gives it its places in both arrangements.
template <class T>
T* Arranged(T* part, Places places) {
  Transform& t = part->transform();
  t.SetLocalPosition({places.wide, t.localPosition().z});
  LayoutVariants& variants = VariantsOf(t);
  variants.parts.emplace_back(&t);
  variants.arrangements[0].places.push_back(places.wide);
  variants.arrangements[1].places.push_back(places.narrow);
  return part;
}

TextLabel* Arranged(TextLabel* label, Places places, Widths widths) {
  Arranged(label, places);
  label->rectSize.x = widths.wide;
  LayoutVariants& variants = VariantsOf(label->transform());
  variants.labels.emplace_back(label);
  variants.arrangements[0].labelWidths.push_back(widths.wide);
  variants.arrangements[1].labelWidths.push_back(widths.narrow);
  return label;
}

using ButtonTemplate = KTRButton3D* (*)(const Style&, const std::string&);

KTRButton3D* CaptionButton(Transform& parent, const Style& style, std::string_view textId,
                           Places at, GameObject& target, const char* function,
                           ButtonTemplate kind = &WidgetTemplates::CaptionButton) {
  KTRButton3D* button =
      B::Adopt(ThumbSized(style, [kind](const Style& s) { return kind(s, ""); }), parent, at.wide);
  B::ShowGameText(*button->textBtn, textId);
  button->callFunctionOn = &target;
  button->function = function;
  return Arranged(button, at);
}

KTRSlider* VolumeSlider(Transform& parent, const char* name, const Style& style,
                        std::string_view textId, Places label, Places rail, GameObject& dialog) {
  Arranged(GameTextLabel(parent, name, style, textId, label.wide, 0.38f, {3.5f, 0.8f}), label,
           {3.5f, 5.0f});
  GameObject* slider = B::Adopt(WidgetTemplates::Slider(WidgetStyle(style)), parent, rail.wide);
  Arranged(slider, rail);
  auto* knob = slider->GetComponentInChildren<KTRSlider>();
  knob->updateCallOnObj = &dialog;
  return knob;
}

LoadingIcon* Spinner(Transform& parent, const Style& style, Places at) {
  GameObject* o = B::Part("Spinner", &parent, style, {at.wide, 0.0f});
  auto* sr = o->AddComponent<SpriteRenderer>();
  sr->sprite = ArtLibrary::Get("ui/spinner", style.pixelsPerUnit);
  sr->sortingOrder = style.sortingOrder + kLabels;
  o->SetActive(false);
  Arranged(o, at);
  return o->AddComponent<LoadingIcon>();
}

// The template root of a dialog: its component with the common priority and close operation,
// the backdrop, and the panel that holds the content in its wide or narrow arrangement.
template <class D>
D* DialogRoot(const Style& style, bool backdropCloses, glm::vec2 wide, glm::vec2 narrow) {
  GameObject* root = CreateTemplate(std::string(D::StaticType().name));
  root->SetLayer(style.layer);
  auto* dialog = root->AddComponent<D>();
  dialog->dialogPriority = DialogTemplates::kPriority;
  dialog->closeMethodName = "Close";
  root->AddComponent<ModalPanel>();
  Backdrop(*root, style, backdropCloses);
  dialog->contentParent = Content(*root, style, wide, narrow);
  return dialog;
}

}  // namespace

GameObject* DialogTemplates::Frame(const Style& style, glm::vec2 size, glm::vec2 cover) {
  GameObject* root = B::Part("Dialog", nullptr, style);
  root->AddComponent<ModalPanel>();
  Backdrop(*root, style, false, cover);
  return Content(*root, style, size, size);
}

InputTextBox* DialogTemplates::TextField(const Style& style, glm::vec2 size, float fontSize,
                                         std::string_view hintId) {
  DialogBgCreator* field = WidgetTemplates::Panel(style, size);
  GameObject& root = field->gameObject();
  root.SetName("TextField");
  for (const auto& piece : field->srBgObjs)
    piece->color = kFieldTint;
  auto* collider = root.AddComponent<BoxCollider>();
  collider->SetSize({size, 0.2f});
  root.AddComponent<InputReceiver>();
  auto* box = root.AddComponent<InputTextBox>();
  box->inputCollider = collider;
  GameObject* text = B::Part("Text", &root.transform(), style);
  box->textInput = Label(*text, style, fontSize, size - glm::vec2(0.6f, 0.2f));
  box->textInput->alignment = TextAlignment::Left;
  // What the player types is shown as typed, never as markup, on one line at its own size:
  // the box shows the part of a long text that fits.
  box->textInput->richText = false;
  box->textInput->enableWordWrapping = false;
  box->textInput->minFontSize = 0.0f;
  box->allowNewLine = false;
  if (!hintId.empty()) {
    // The hint is ours, not typed: it fits the box like any label, on one line as the text.
    box->hint = Label(*B::Part("Hint", &root.transform(), style), style, fontSize,
                      size - glm::vec2(0.6f, 0.2f));
    box->hint->alignment = TextAlignment::Left;
    box->hint->enableWordWrapping = false;
    box->hint->color = kHintInk;
    B::ShowGameText(*box->hint, hintId);
  }
  return box;
}

DialogSettings* DialogTemplates::Settings(const Style& style) {
  auto* dialog = DialogRoot<DialogSettings>(style, true, kSettingsSize, kNarrowSettingsSize);
  GameObject* root = &dialog->gameObject();
  Transform& c = dialog->contentParent->transform();

  // Wide: the labels left of their sliders. Narrow: each label over its slider.
  // The title keeps clear of the close button in the corner.
  Arranged(GameTextLabel(c, "Title", style, "settingsTitle_Text", {}, 0.55f, {5.6f, 1.0f}),
           {{0.0f, 2.7f}, {-0.55f, 3.6f}}, {5.6f, 3.9f});
  KTRButton3D* close =
      ThumbSized(style, [](const Style& s) { return WidgetTemplates::IconButton(s, "cross"); });
  B::Adopt(close, c, {});
  Arranged(close, {{3.55f, 2.55f}, {2.1f, 3.6f}});
  close->callFunctionOn = root;
  close->function = "Close";
  root->GetComponent<ModalPanel>()->backButton = close;
  dialog->sliderMusic =
      VolumeSlider(c, "MusicLabel", style, "music_Text", {{-2.45f, 1.2f}, {0.0f, 2.3f}},
                   {{1.9f, 1.2f}, {0.0f, 1.3f}}, *root);
  dialog->sliderSFX =
      VolumeSlider(c, "SoundLabel", style, "soundEffects_Text", {{-2.45f, -0.3f}, {0.0f, 0.1f}},
                   {{1.9f, -0.3f}, {0.0f, -0.9f}}, *root);

  // The name of a web page: on a wide button, with the spinner beside it or, narrow, below it.
  KTRButton3D* vendor =
      CaptionButton(c, style, "personalData_Text", {{0.0f, -2.1f}, {0.0f, -2.4f}}, *root,
                    "OnBtnManageVendor", &WidgetTemplates::WideCaptionButton);
  // Its releases also reach the spinner's starter on the dialog's object.
  vendor->broadcastInputEvents = true;
  dialog->loadingIconVendorData = Spinner(c, style, {{3.3f, -2.1f}, {0.0f, -3.75f}});
  root->AddComponent<LoadingIconOnClick>()->loadingIcon = dialog->loadingIconVendorData;
  return dialog;
}

DialogNameLevel* DialogTemplates::NameLevel(const Style& style) {
  auto* dialog = DialogRoot<DialogNameLevel>(style, false, kNameLevelSize, kNarrowNameLevelSize);
  GameObject* root = &dialog->gameObject();
  Transform& c = dialog->contentParent->transform();

  // Narrow, OK stands over Cancel: side by side, two thumb-high buttons need more width than
  // a phone held upright leaves some screens.
  Arranged(GameTextLabel(c, "Title", style, "nameLevelTitle_Text", {}, 0.5f, {8.0f, 1.0f}),
           {{0.0f, 2.1f}, {0.0f, 3.2f}}, {8.0f, 5.0f});

  InputTextBox* box =
      B::Adopt(TextField(WidgetStyle(style), {5.4f, 1.2f}, 0.45f, "nameLevelHint_Text"), c, {});
  Arranged(box, {{0.0f, 0.85f}, {0.0f, 1.9f}});
  box->charMaxLength = kLevelNameLength;
  box->onSubmitCallObj = root;  // Enter is OK
  dialog->inputTextBox = box;

  // Right under the field the characters left, under those the reason for a refused name.
  dialog->textLimit = Label(*B::Part("Limit", &c, style), style, 0.28f, {7.6f, 0.4f});
  Arranged(dialog->textLimit.Get(), {{0.0f, 0.0f}, {0.0f, 1.05f}}, {7.6f, 5.0f});
  dialog->textLimit->color = Colours::kInk;
  dialog->textLimit->gameObject().SetActive(false);

  dialog->textError = Label(*B::Part("Error", &c, style), style, 0.3f, {7.6f, 0.9f});
  Arranged(dialog->textError.Get(), {{0.0f, -0.75f}, {0.0f, 0.3f}}, {7.6f, 5.0f});
  dialog->textError->color = Colours::kErrorInk;
  dialog->textError->gameObject().SetActive(false);

  root->GetComponent<ModalPanel>()->backButton =
      CaptionButton(c, style, "cancel_Text", {{-1.9f, -1.9f}, {0.0f, -2.8f}}, *root, "OnBtnCancel");
  dialog->btnOk =
      CaptionButton(c, style, "ok_Text", {{1.9f, -1.9f}, {0.0f, -1.05f}}, *root, "OnBtnOk");
  return dialog;
}

DialogTemplates::DeleteLevelParts DialogTemplates::DeleteLevel(const Style& style,
                                                               GameObject& target) {
  GameObject* root = CreateTemplate("DeleteLevelDialog");
  root->SetLayer(style.layer);
  // Shown and hidden whole by the dialog's basic opening and closing.
  auto* question = root->AddComponent<Dialog>();
  question->dialogPriority = kQuestionPriority;
  question->contentParent = root;
  auto* modal = root->AddComponent<ModalPanel>();
  Backdrop(*root, style, false);
  Transform& c = Content(*root, style, kDeleteLevelSize, kDeleteLevelSize)->transform();
  GameTextLabel(c, "Question", style, "deleteLevelQuestion_Text", {0.0f, 1.35f}, 0.45f,
                {7.2f, 1.0f});
  TextLabel* name =
      Label(*B::Part("Name", &c, style, {0.0f, 0.25f, 0.0f}), style, 0.55f, {7.2f, 0.9f});
  name->richText = false;
  modal->backButton = CaptionButton(c, style, "no_Text", {{-1.9f, -1.45f}, {-1.9f, -1.45f}}, target,
                                    "OnBtnDeleteNo");
  CaptionButton(c, style, "yes_Text", {{1.9f, -1.45f}, {1.9f, -1.45f}}, target, "OnBtnDeleteYes");
  return {root, name};
}

}  // namespace lm
