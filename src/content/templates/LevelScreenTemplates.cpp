#include "content/templates/LevelScreenTemplates.h"

#include <string>

#include "content/ArtLibrary.h"
#include "content/templates/Colours.h"
#include "content/templates/DialogTemplates.h"
#include "content/templates/EffectTemplates.h"
#include "content/templates/WidgetTemplates.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "framework/ui/InputReceiver.h"
#include "framework/ui/KTRButton3D.h"
#include "framework/ui/ModalPanel.h"
#include "framework/ui/PopUp.h"
#include "levelscene/LevelAssetUI.h"
#include "play/CharInput.h"

namespace lm {
namespace {

using Style = LevelScreenTemplates::Style;
using B = TemplateBuilder;

// The touch buttons let the level show through a little.
constexpr Color kTouchFace{1.0f, 1.0f, 1.0f, 0.85f};
constexpr float kTouchFaceSide = 1.9f;
// Drawing order inside a dialog (see DialogTemplates::Frame).
constexpr int kDialogWidgets = 2;
constexpr int kDialogLabels = 4;
// The thumbnail's height in the dialog; it is twice as wide.
constexpr float kThumbnailSide = 2.8f;

Style Above(const Style& style, int steps) {
  Style s = style;
  s.sortingOrder = style.sortingOrder + steps;
  return s;
}

// The dialog's root, whose panel Back closes with `way` as if it were tapped.
GameObject* WayBack(Transform& content, KTRButton3D* way) {
  GameObject& root = content.parent()->gameObject();
  root.GetComponent<ModalPanel>()->backButton = way;
  return &root;
}

TextLabel* GameTextLabel(Transform& parent, const Style& style, std::string_view textId,
                         glm::vec2 at, float fontSize, glm::vec2 box) {
  TextLabel* label =
      B::Label(*B::Part("Label", &parent, style, {at, 0.0f}), style, 0, fontSize, box);
  B::ShowGameText(*label, textId);
  return label;
}

// The entry's face: the card, the glow behind it while selected, the picture and the name.
void EntryFace(LevelAssetUI& entry, Transform& visual, const Style& style) {
  const glm::vec2 size = LevelScreenTemplates::kEntrySize;
  GameObject* glow = B::Part("Selected", &visual, style, {0.0f, 0.0f, 0.02f});
  B::Picture(*glow, "ui/palette_card_selected", style, 0);
  glow->SetActive(false);
  entry.selectedObj = glow;
  B::Picture(*B::Part("Card", &visual, style), "ui/palette_card", style, 1);

  // In the middle of the card's room over the name band at its bottom; a tall picture (a tree,
  // the door) is shrunk to keep off the band.
  constexpr glm::vec2 kBand{3.44f, 1.2f};
  constexpr float kBandBottom = 0.16f;
  const float roomBottom = -size.y * 0.5f + kBandBottom + kBand.y;
  const float room = size.y * 0.5f - roomBottom;
  GameObject* picture = B::Part("Picture", &visual, style, {0.0f, roomBottom + room * 0.5f, 0.0f});
  entry.srSprite = picture->AddComponent<SpriteRenderer>();
  entry.srSprite->sortingOrder = style.sortingOrder + 2;
  entry.pictureMaxHeight = room - 0.3f;
  GameObject* name =
      B::Part("Name", &visual, style, {0.0f, -size.y * 0.5f + kBandBottom + kBand.y * 0.5f, 0.0f});
  // Clear of the band's outline all round, so that a name on two lines keeps a margin too.
  entry.textName = B::Label(*name, style, 3, 0.5f, kBand - glm::vec2(0.3f, 0.4f));
  entry.textName->lineSpacing = 0.85f;
}

}  // namespace

LevelAssetUI* LevelScreenTemplates::PaletteEntry(const Style& style) {
  GameObject* root = B::Part("PaletteEntry", nullptr, style);
  auto* entry = root->AddComponent<LevelAssetUI>();
  entry->sizeUI = kEntrySize;
  auto* collider = root->AddComponent<BoxCollider>();
  collider->SetSize({kEntrySize, 0.2f});
  root->AddComponent<InputReceiver>();
  auto* button = root->AddComponent<KTRButton3D>();
  button->inputCollider = collider;
  button->depressScale = {0.95f, 0.95f, 1.0f};
  button->function = "OnSelected";
  button->callFunctionOn = root;
  GameObject* visual = B::Part("Visual", &root->transform(), style);
  button->transParent = &visual->transform();
  entry->btnSelect = button;
  EntryFace(*entry, visual->transform(), style);
  return entry;
}

CharInput* LevelScreenTemplates::TouchButton(const Style& style, std::string_view icon) {
  GameObject* root = B::Part("TouchButton", nullptr, style);
  auto* collider = root->AddComponent<BoxCollider>();
  collider->SetSize({kTouchButtonSide, kTouchButtonSide, 0.2f});
  auto* input = root->AddComponent<CharInput>();
  input->colliderInput = collider;
  input->depressScale = {0.88f, 0.88f, 1.0f};
  GameObject* visual = B::Part("Visual", &root->transform(), style);
  input->transformParent = &visual->transform();

  GameObject* face = B::Part("Face", &visual->transform(), style);
  face->transform().SetLocalScale({kTouchFaceSide, kTouchFaceSide, 1.0f});
  B::Picture(*face, "ui/button_round_up", style, 0, kTouchFaceSide)->color = kTouchFace;
  GameObject* glyph = B::Part("Icon", &visual->transform(), style, {0.0f, 0.1f, 0.0f});
  glyph->transform().SetLocalScale({1.1f, 1.1f, 1.0f});
  B::Picture(*glyph, "icons/" + std::string(icon), style, 1, 1.1f);
  return input;
}

KTRButton3D* LevelScreenTemplates::CaptionedIcon(const Style& style, std::string_view icon,
                                                 float scale, const char* function,
                                                 std::string_view captionId, bool plated) {
  KTRButton3D* button = WidgetTemplates::IconButton(style, icon);
  button->transform().SetLocalScale({scale, scale, 1.0f});
  button->function = function;
  if (!captionId.empty()) {
    // Under the face, at the interface's own scale; a plate keeps clear of the face.
    const float below = plated ? 0.06f + kPlatedCaption.y * 0.5f : 0.45f;
    GameObject* caption =
        B::Part("Caption", &button->transform(), style, {0.0f, -(0.5f + below / scale), 0.0f});
    caption->transform().SetLocalScale({1.0f / scale, 1.0f / scale, 1.0f});
    // A plate is narrower than the free caption, so that two plated buttons side by side keep
    // apart.
    const glm::vec2 box = plated ? kPlatedCaption - glm::vec2(0.3f, 0.3f) : glm::vec2(3.0f, 0.8f);
    if (plated) {
      // A little low, where the letters sit in the label's block.
      B::Adopt(WidgetTemplates::Panel(Above(style, 1), kPlatedCaption), caption->transform(),
               {0.0f, -0.05f});
    }
    TextLabel* label = B::Label(*caption, style, 2, 0.32f, box);
    label->lineSpacing = 0.9f;
    B::ShowGameText(*label, captionId);
  }
  return button;
}

PopUp* LevelScreenTemplates::Notice(const Style& style) {
  PopUp* notice = WidgetTemplates::PopUpBox(style);
  notice->bgCreator->size.x = kNoticeWidth;
  notice->text->rectSize.x = kNoticeWidth - 2.0f * notice->borderMargin;
  notice->isTimed = true;
  notice->openTime = kNoticeSeconds;
  notice->destroyOnClose = false;
  return notice;
}

GameObject* LevelScreenTemplates::PauseDialog(const Style& style) {
  // Lower than the others: it holds no more than a title and a row of two buttons.
  GameObject* content =
      DialogTemplates::Frame(style, kDialogSize - glm::vec2(0.0f, 0.8f), kDialogCover);
  Transform& c = content->transform();
  GameTextLabel(c, Above(style, kDialogLabels), "pauseTitle_Text", {0.0f, 1.4f}, 0.62f,
                {6.0f, 1.0f});
  const Style widgets = Above(style, kDialogWidgets);
  KTRButton3D* resume = B::Adopt(
      CaptionedIcon(widgets, "play", 1.5f, "OnBtnPausePlay", "resume_Text"), c, {-1.55f, -0.05f});
  B::Adopt(CaptionedIcon(widgets, "exit", 1.5f, "OnBtnPauseExit", "exit_Text"), c, {1.55f, -0.05f});
  return WayBack(c, resume);
}

GameObject* LevelScreenTemplates::WinDialog(const Style& style) {
  GameObject* content = DialogTemplates::Frame(style, kDialogSize, kDialogCover);
  Transform& c = content->transform();
  auto* animator = content->AddComponent<Animator>();
  // At rest first, so that the template keeps its full size.
  animator->AddState({"Shown", {}, 0.1f, 0.0f, false, {}});
  animator->AddState({"Play", {}, 0.1f, 0.22f, false, "Settle"});
  animator->AddState({"Settle", {}, 0.1f, 0.12f, false, "Shown"});
  animator->AddScaleChange("Play", glm::vec3(0.3f, 0.3f, 1.0f), glm::vec3(1.08f, 1.08f, 1.0f));
  animator->AddScaleChange("Settle", glm::vec3(1.08f, 1.08f, 1.0f), glm::vec3(1.0f));

  // Over the panel's top edge, its rays reaching beyond it.
  B::Adopt(EffectTemplates::WinStar(Above(style, kDialogLabels)), c, {0.0f, kDialogSize.y * 0.5f});
  const Style labels = Above(style, kDialogLabels);
  GameTextLabel(c, labels, "winTitle_Text", {0.0f, 1.35f}, 0.62f, {6.0f, 0.9f});
  GameTextLabel(c, labels, "winMessage_Text", {0.0f, 0.45f}, 0.4f, {6.0f, 0.8f});
  KTRButton3D* onwards = B::Adopt(
      CaptionedIcon(Above(style, kDialogWidgets), "check", 1.5f, "OnBtnWinExit", "continue_Text"),
      c, {0.0f, -0.9f});
  return WayBack(c, onwards);
}

GameObject* LevelScreenTemplates::NoStartDialog(const Style& style) {
  GameObject* content = DialogTemplates::Frame(style, kDialogSize, kDialogCover);
  Transform& c = content->transform();
  GameTextLabel(c, Above(style, kDialogLabels), "noStartPiece_Text", {0.0f, 1.1f}, 0.44f,
                {5.8f, 2.2f});
  KTRButton3D* back = B::Adopt(
      CaptionedIcon(Above(style, kDialogWidgets), "back", 1.5f, "OnBtnNoStartExit", "back_Text"), c,
      {0.0f, -1.0f});
  return WayBack(c, back);
}

GameObject* LevelScreenTemplates::ThumbnailDialog(const Style& style) {
  // Taller than the others: the picture spans the panel above a row of captioned buttons.
  GameObject* content =
      DialogTemplates::Frame(style, kDialogSize + glm::vec2(0.0f, 0.6f), kDialogCover);
  Transform& c = content->transform();
  GameObject* picture = B::Part("Thumbnail", &c, style, {0.0f, 1.2f, 0.0f});
  picture->transform().SetLocalScale({kThumbnailSide * 2.0f, kThumbnailSide, 1.0f});
  picture->AddComponent<QuadRenderer>()->sortingOrder = style.sortingOrder + kDialogWidgets;
  const Style widgets = Above(style, kDialogWidgets);
  B::Adopt(CaptionedIcon(widgets, "check", 1.5f, "OnBtnUseScreenshot", "thumbnailUse_Text"), c,
           {-1.5f, -1.25f});
  KTRButton3D* cancel =
      B::Adopt(CaptionedIcon(widgets, "cross", 1.5f, "OnBtnCancelScreenshot", "cancel_Text"), c,
               {1.5f, -1.25f});
  return WayBack(c, cancel);
}

}  // namespace lm
