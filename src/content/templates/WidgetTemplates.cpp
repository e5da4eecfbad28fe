#include "content/templates/WidgetTemplates.h"

#include <array>

#include "content/ArtLibrary.h"
#include "content/SoundLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "framework/services/Global.h"
#include "framework/services/KTRAudioTransmitter.h"
#include "framework/services/KTRGameSettings.h"
#include "framework/ui/DialogBgCreator.h"
#include "framework/ui/InputReceiver.h"
#include "framework/ui/KTRButton3D.h"
#include "framework/ui/KTRSlider.h"
#include "framework/ui/PopUp.h"

namespace lm {
namespace {

using Style = WidgetTemplates::Style;
using B = TemplateBuilder;

// A pressable root: its collider and relay, the button, the moving part and the click.
KTRButton3D* ButtonRoot(const char* name, glm::vec2 size, const Style& style,
                        bool ownSound = true) {
  GameObject* root = B::Part(name, nullptr, style);
  auto* collider = root->AddComponent<BoxCollider>();
  collider->SetSize({size, 0.2f});
  root->AddComponent<InputReceiver>();
  auto* button = root->AddComponent<KTRButton3D>();
  button->inputCollider = collider;
  button->depressScale = {0.94f, 0.94f, 1.0f};
  button->transParent = &B::Part("Visual", &root->transform(), style)->transform();
  if (ownSound) button->audioEffect = WidgetTemplates::Click();
  return button;
}

// The pieces in the builder's order, each with the picture and the turn that puts it in place:
// one corner and one edge picture serve every side.
void NinePieces(DialogBgCreator& bg, const Style& style, int above) {
  struct Piece {
    std::string_view art;
    float turn;
  };
  constexpr std::string_view kCorner = "ui/panel_corner_top_left";
  constexpr std::string_view kEdge = "ui/panel_edge_bottom";
  const std::array<Piece, 9> pieces = {{{kCorner, 90},
                                        {kEdge, 0},
                                        {kCorner, 180},
                                        {kEdge, 270},
                                        {"ui/panel_centre", 0},
                                        {kEdge, 90},
                                        {kCorner, 0},
                                        {kEdge, 180},
                                        {kCorner, 270}}};
  for (const Piece& p : pieces) {
    GameObject* o = B::Part("Piece", &bg.transform(), style);
    o->transform().SetLocalEulerAngles({0.0f, 0.0f, p.turn});
    bg.srBgObjs.emplace_back(B::Picture(*o, p.art, style, above));
  }
}

DialogBgCreator* NinePieceBox(GameObject& o, const Style& style, int above, glm::vec2 size) {
  auto* bg = o.AddComponent<DialogBgCreator>();
  bg->dialogAnchor = KTRAnchor::middleCenter;
  NinePieces(*bg, style, above);
  bg->UpdateBgSize(size);
  return bg;
}

// A yellow button of that face, its caption over the face.
KTRButton3D* FacedButton(const Style& style, const std::string& caption, std::string_view face,
                         glm::vec2 size, glm::vec2 captionBox) {
  KTRButton3D* button = ButtonRoot("CaptionButton", size, style);
  Transform* visual = button->transParent.Get();
  button->srsBtn.emplace_back(B::Picture(*B::Part("Face", visual, style), face, style, 0));
  GameObject* text = B::Part("Caption", visual, style);
  // The face's middle is a little above the picture's, over its lip.
  text->transform().SetLocalPosition({0.0f, 0.08f, 0.0f});
  button->textBtn = B::Label(*text, style, 1, 0.42f, captionBox);
  button->textBtn->text = caption;
  return button;
}

}  // namespace

KTRButton3D* WidgetTemplates::CaptionButton(const Style& style, const std::string& caption) {
  return FacedButton(style, caption, "ui/button_up", kButtonSize, kCaptionBox);
}

KTRButton3D* WidgetTemplates::WideCaptionButton(const Style& style, const std::string& caption) {
  return FacedButton(style, caption, "ui/button_wide_up", kWideButtonSize, kWideCaptionBox);
}

KTRButton3D* WidgetTemplates::IconButton(const Style& style, std::string_view icon, bool ownSound) {
  KTRButton3D* button = ButtonRoot("IconButton", glm::vec2(kIconButtonSide), style, ownSound);
  Transform* visual = button->transParent.Get();
  button->srsBtn.emplace_back(
      B::Picture(*B::Part("Face", visual, style), "ui/button_round_up", style, 0));
  GameObject* glyph = B::Part("Icon", visual, style);
  glyph->transform().SetLocalPosition({0.0f, 0.05f, 0.0f});
  glyph->transform().SetLocalScale({0.6f, 0.6f, 1.0f});
  button->srsBtn.emplace_back(B::Picture(*glyph, "icons/" + std::string(icon), style, 1, 0.6f));
  return button;
}

GameObject* WidgetTemplates::Slider(const Style& style) {
  GameObject* rail = B::Part("Slider", nullptr, style);
  B::Picture(*rail, "ui/slider_rail", style, 0);
  GameObject* knob = B::Part("Knob", &rail->transform(), style);
  knob->AddComponent<BoxCollider>()->SetSize({kKnobTouchSide, kKnobTouchSide, 0.2f});
  knob->AddComponent<InputReceiver>();
  auto* slider = knob->AddComponent<KTRSlider>();
  GameObject* face = B::Part("Face", &knob->transform(), style);
  face->transform().SetLocalScale({0.6f, 0.6f, 1.0f});
  slider->srSprite = B::Picture(*face, "ui/button_round_up", style, 1, 0.6f);
  slider->image = slider->srSprite->sprite;
  slider->image_d = ArtLibrary::Get("ui/button_round_pressed", style.pixelsPerUnit * 0.6f);
  slider->audioInput = WidgetTemplates::Sound(knob->transform(), "slider", style);
  slider->sliderRail = &rail->transform();
  slider->minX = -kKnobTravel;
  slider->maxX = kKnobTravel;
  return rail;
}

PopUp* WidgetTemplates::PopUpBox(const Style& style) {
  GameObject* root = B::Part("PopUp", nullptr, style);
  auto* popUp = root->AddComponent<PopUp>();
  auto* animator = root->AddComponent<Animator>();
  // At rest first, so that the template itself keeps its full size.
  animator->AddState({"Shown", {}, 0.1f, 0.0f, false, {}});
  animator->AddState({"Open", {}, 0.1f, 0.12f, false, "Shown"});
  animator->AddState({"Close", {}, 0.1f, 0.1f, false, "Closed"});
  animator->AddState({"Closed", {}, 0.1f, 0.0f, false, {}});
  animator->AddScaleChange("Open", glm::vec3(0.6f, 0.6f, 1.0f), glm::vec3(1.0f));
  animator->AddScaleChange("Close", glm::vec3(1.0f), glm::vec3(0.3f, 0.3f, 1.0f));
  popUp->animCtrl = animator;
  popUp->bgCreator = NinePieceBox(*B::Part("Background", &root->transform(), style), style, 0,
                                  {kPopUpWidth, 1.0f});
  popUp->text = B::Label(*B::Part("Text", &root->transform(), style), style, 1, 0.34f,
                         {kPopUpWidth - 0.4f, 0.0f});
  return popUp;
}

KTRAudioTransmitter* WidgetTemplates::Sound(Transform& parent, std::string_view clip,
                                            const Style& style) {
  GameObject* o = B::Part("Sound", &parent, style);
  auto* source = o->AddComponent<AudioSource>();
  source->SetClip(SoundLibrary::Get(clip));
  auto* emitter = o->AddComponent<KTRAudioTransmitter>();
  emitter->audioTrack = source;
  return emitter;
}

KTRAudioTransmitter* WidgetTemplates::Click() {
  static Ref<KTRAudioTransmitter> shared;
  if (shared) return shared.Get();
  GameObject* o = CreateGameObject("Click");
  o->SetActive(false);  // it wakes with its settings, which a scene may not have registered yet
  auto* source = o->AddComponent<AudioSource>();
  source->SetClip(SoundLibrary::Get("click"));
  auto* emitter = o->AddComponent<KTRAudioTransmitter>();
  emitter->audioTrack = source;
  emitter->gameSettings =
      Global::gameSettings ? Global::gameSettings.Get() : FindObjectOfType<KTRGameSettings>();
  o->SetActive(true);
  DontDestroyOnLoad(*o);
  shared = emitter;
  return emitter;
}

DialogBgCreator* WidgetTemplates::Panel(const Style& style, glm::vec2 size) {
  return NinePieceBox(*B::Part("Panel", nullptr, style), style, 0, size);
}

}  // namespace lm
