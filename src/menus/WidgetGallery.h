#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/routines/Routine.h"
#include "engine/text/TextLabel.h"
#include "framework/effects/KTRFadeEffect.h"
#include "framework/ui/InputTextBox.h"
#include "framework/ui/KTRSlider.h"
#include "framework/ui/ScreenLayout.h"

namespace lm {

class DialogNameLevel;
class DialogSettings;

// The widget gallery's own behaviour: once the game's texts are loaded it builds the gallery
// (with `buildLayout`, which the scene sets; the GalleryPage beside it lays the page out for the
// screen), then writes what the widgets report on its status line, opens the dialogs from their
// templates, and keeps the list's camera showing exactly the part of the list's window that is
// on the screen, whatever the screen's shape and wherever the page has scrolled. A second page
// shows the effects; the main camera moves between the pages under a fade. The "widgetGallery"
// scene holds it.
class WidgetGallery : public Component {
  LM_COMPONENT(WidgetGallery, Component)

 public:
  static constexpr float kCameraSize = 5.0f;
  static constexpr int kDialogLayer = 8;
  static constexpr int kListLayer = 9;
  static constexpr glm::vec2 kListWindowSize{5.0f, 8.0f};
  static constexpr int kListEntries = 30;
  // In front of the gallery's widgets.
  static constexpr float kDialogDepth = -2.0f;
  // The effects page lies above the widgets, out of the main camera's view until it moves.
  static constexpr glm::vec2 kEffectsPageCentre{0.0f, 100.0f};

  // Builds the gallery's widgets and wires them to this behaviour.
  std::function<void(WidgetGallery&)> buildLayout;
  Ref<Camera> mainCamera;
  // Draws the list's content, which lies away from the rest, into the window's place.
  Ref<Camera> listCamera;
  // The list's window on the page, which moves as the page is laid out and scrolls.
  Ref<Transform> listWindow;
  // Picks the scale and the safe area; the gallery's page lays itself out by it.
  Ref<ScreenLayout> screenLayout;
  // Draws the dialogs above everything and is the camera their widgets take input through.
  Ref<Camera> dialogCamera;
  Ref<TextLabel> textStatus;
  // The gallery's own text box; its entry stops while a dialog is open.
  Ref<InputTextBox> textBox;
  Ref<DialogSettings> settingsTemplate;
  Ref<DialogNameLevel> nameLevelTemplate;
  // Covers the screen while the main camera moves between the pages.
  Ref<KTRFadeEffect> screenFade;
  // The win panel's star, made afresh each time the effects page is shown so that it grows in.
  Ref<GameObject> winStarTemplate;
  glm::vec2 winStarPlace{0.0f};
  bool isShowingEffects = false;

  static void DeclareMessages(MessageTable::Builder<WidgetGallery>& m) {
    m.Add("OnBtnGalleryPick", &WidgetGallery::OnBtnGalleryPick);
    m.Add("OnBtnOpenSettings", &WidgetGallery::OnBtnOpenSettings);
    m.Add("OnBtnOpenNameLevel", &WidgetGallery::OnBtnOpenNameLevel);
    m.Add("OnSliderUpdate", &WidgetGallery::OnSliderUpdate);
    m.Add("OnBtnShowEffects", &WidgetGallery::OnBtnShowEffects);
    m.Add("OnBtnShowWidgets", &WidgetGallery::OnBtnShowWidgets);
    m.Add("OnKTRFadeEffectDone", &WidgetGallery::OnKTRFadeEffectDone);
    m.Add("OnInputTextBoxSubmit", &WidgetGallery::OnInputTextBoxSubmit);
    m.Add("OnBtnTransferLookup", &WidgetGallery::OnBtnTransferLookup);
  }

  void OnBtnGalleryPick(const std::string& what);
  void OnBtnOpenSettings();
  void OnBtnOpenNameLevel();
  void OnSliderUpdate(KTRSlider* slider);
  void OnBtnShowEffects() { FadeToPage(true); }
  void OnBtnShowWidgets() { FadeToPage(false); }
  // The screen is covered: the camera moves to the page asked for, and the fade clears.
  void OnKTRFadeEffectDone();
  // Enter in the gallery's text box ends its entry and shows what was typed.
  void OnInputTextBoxSubmit(Object* box);
  // Runs the transfer lookup tool for the latest Apple user and the signed-in player.
  void OnBtnTransferLookup();

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  Routine BuildWhenTextIsLoaded();
  glm::vec3 DialogPlace() const;
  void ShowStatus(const std::string& status);
  void FitListCamera();
  void FadeToPage(bool effects);
  void ShowPage(bool effects);

  Ref<GameObject> winStar_;
  glm::vec3 listHome_{0.0f};  // where the list's camera sees the whole window
  bool pageChangePending_ = false;
  bool pageAsked_ = false;
};

}  // namespace lm
