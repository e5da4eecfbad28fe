#include "content/templates/MenuTemplates.h"

#include <algorithm>

#include "content/ArtLibrary.h"
#include "content/templates/Colours.h"
#include "content/templates/EffectTemplates.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "framework/ui/InputReceiver.h"
#include "framework/ui/ScreenLayout.h"
#include "menus/LevelSelectEntry.h"

namespace lm {
namespace {

using B = TemplateBuilder;
using Style = MenuTemplates::Style;

// Drawing order inside an entry, above the style's base.
constexpr int kPanel = 0;
constexpr int kThumb = 1;
constexpr int kLabels = 2;
constexpr int kCover = 3;    // over the picture: the new-level look and the selection's shade
constexpr int kButtons = 4;  // buttons use two orders from here

// The buttons lie in front of the entry, so that rays meet them first.
constexpr float kButtonsDepth = -0.3f;
constexpr Color kSelectedShade{0.0f, 0.0f, 0.0f, 0.35f};
constexpr Color kNewLevelCover{1.0f, 0.95f, 0.84f, 0.9f};

QuadRenderer* Quad(Transform& parent, const char* name, const Style& style, int above,
                   const Color& color) {
  GameObject* o = B::Part(name, &parent, style, {0.0f, MenuTemplates::kThumbY, 0.0f});
  o->transform().SetLocalScale({MenuTemplates::kThumbSize, 1.0f});
  auto* quad = o->AddComponent<QuadRenderer>();
  quad->material().SetColor(color);
  quad->sortingOrder = style.sortingOrder + above;
  return quad;
}

TextLabel* NameLabel(Transform& parent, const Style& style) {
  GameObject* o = B::Part("Name", &parent, style, {0.0f, -1.85f, 0.0f});
  TextLabel* label = B::Label(*o, style, kLabels, 0.62f, {8.4f, 0.9f});
  label->richText = false;
  return label;
}

GameObject* NewLevelLook(const Style& style) {
  GameObject* look = B::Part("CreateNew", nullptr, style);
  Quad(look->transform(), "Cover", style, kCover, kNewLevelCover);
  GameObject* plus = B::Part("Plus", &look->transform(), style, {0.0f, MenuTemplates::kThumbY, 0});
  plus->transform().SetLocalScale({2.4f, 2.4f, 1.0f});
  B::Picture(*plus, "icons/plus", style, kCover + 1, 2.4f);
  GameObject* caption = B::Part("Caption", &look->transform(), style, {0.0f, -1.85f, 0.0f});
  B::ShowGameText(*B::Label(*caption, style, kLabels, 0.62f, {8.4f, 0.9f}), "newLevel_Text");
  return look;
}

void EntryButton(Transform& parent, const Style& style, const char* icon, float scale, float x,
                 const char* function) {
  Style big = style;
  big.pixelsPerUnit *= scale;
  big.sortingOrder += kButtons;
  // The browser gives every entry's buttons its one sound.
  KTRButton3D* button =
      B::Adopt(WidgetTemplates::IconButton(big, icon, false), parent, {x, MenuTemplates::kThumbY});
  button->transform().SetLocalScale(glm::vec3(scale));
  // The entry that makes the buttons is the one they call.
  button->function = function;
}

GameObject* SelectedButtons(const Style& style) {
  GameObject* buttons = B::Part("Buttons", nullptr, style, {0.0f, 0.0f, kButtonsDepth});
  Quad(buttons->transform(), "Shade", style, kCover, kSelectedShade);
  Transform& b = buttons->transform();
  // The style's scale is the screen's, so a thumb's pixels give its size in the entry's units;
  // where the grid is small on the screen (a phone held sideways) the row reaches a little past
  // the entry's sides, into the gaps between the entries.
  const float scale =
      std::max(MenuTemplates::kEntryButtonScale, ScreenLayout::ThumbPixels() / style.pixelsPerUnit);
  const float step =
      std::max(MenuTemplates::kEntryButtonStep, scale + MenuTemplates::kEntryButtonGap);
  EntryButton(b, style, "play", scale, -step, "OnBtnPlay");
  EntryButton(b, style, "edit", scale, 0.0f, "OnBtnEdit");
  EntryButton(b, style, "delete", scale, step, "OnBtnDelete");
  return buttons;
}

}  // namespace

LevelSelectEntry* MenuTemplates::LevelEntry(const Style& style) {
  GameObject* root = B::Part("LevelSelectEntry", nullptr, style);
  auto* collider = root->AddComponent<BoxCollider>();
  collider->SetSize({kEntrySize, 0.2f});
  root->AddComponent<InputReceiver>();
  auto* entry = root->AddComponent<LevelSelectEntry>();
  entry->inputCollider = collider;
  entry->function = "OnSelected";
  entry->depressDistance = 0.0f;
  entry->depressScale = {0.97f, 0.97f, 1.0f};
  Transform* visual = &B::Part("Visual", &root->transform(), style)->transform();
  entry->transParent = visual;

  B::Picture(*B::Part("Card", visual, style), "ui/level_entry", style, kPanel);
  QuadRenderer* thumb = Quad(*visual, "Thumb", style, kThumb, Color::White());
  // The art is one unit high, drawn as high as the picture.
  if (auto art = ArtLibrary::Get("ui/thumb_empty", style.pixelsPerUnit * kThumbSize.y)) {
    thumb->material().mainTexture = art->texture;
  }
  entry->thumbRenderer = thumb;
  entry->textName = NameLabel(*visual, style);
  entry->createNewTemplate = NewLevelLook(style);
  entry->buttonsTemplate = SelectedButtons(style);
  return entry;
}

GameObject* MenuTemplates::LevelsNotice(const Style& style, std::string_view textId) {
  GameObject* root = B::Part("LevelsNotice", nullptr, style);
  B::Picture(*B::Part("Card", &root->transform(), style), "ui/level_entry", style, kPanel);
  GameObject* o = B::Part("Text", &root->transform(), style);
  B::ShowGameText(*B::Label(*o, style, kLabels, 0.62f, kEntrySize - glm::vec2(1.0f)), textId);
  return root;
}

MenuTemplates::HintParts MenuTemplates::TutorialHint(const Style& style, glm::vec2 size,
                                                     glm::vec2 padding) {
  GameObject* root = B::Part("TutorialHint", nullptr, style);
  B::Adopt(WidgetTemplates::Panel(style, size), root->transform(), {0.0f, 0.0f});
  GameObject* o = B::Part("Text", &root->transform(), style, {0.0f, 0.0f, -0.05f});
  TextLabel* label = B::Label(*o, style, kLabels, 0.42f, size - padding);
  // The hint's text blinks softly, so that the eye goes to it, and stays readable.
  EffectTemplates::Blink(*o, 120);
  return {root, label};
}

}  // namespace lm
