#include "menus/WidgetGallery.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameText.h"
#include "framework/ui/KTRSlider.h"
#include "menus/DialogNameLevel.h"
#include "menus/DialogSettings.h"
#include "menus/GalleryPage.h"
#include "online/AppleSignIn.h"
#include "online/OnlineServices.h"
#include "online/PlayerSignIn.h"
#include "online/TestAzureFunctionEditor.h"

namespace lm {
namespace {

const glm::quat kUpright(1.0f, 0.0f, 0.0f, 0.0f);

}  // namespace

void WidgetGallery::Start() {
  StartCoroutine(BuildWhenTextIsLoaded(), "BuildWhenTextIsLoaded");
}

Routine WidgetGallery::BuildWhenTextIsLoaded() {
  // The labels take their texts as they wake.
  while (!Global::gameText || !Global::gameText->textLoaded)
    co_await NextFrame();
  if (buildLayout) buildLayout(*this);
}

void WidgetGallery::OnBtnGalleryPick(const std::string& what) {
  ShowStatus("Clicked: " + what);
}

void WidgetGallery::OnBtnOpenSettings() {
  if (!settingsTemplate) return;
  if (textBox) textBox->StopTextInput();
  Instantiate(*settingsTemplate, DialogPlace(), kUpright)->Open(dialogCamera.Get());
}

void WidgetGallery::OnBtnOpenNameLevel() {
  if (!nameLevelTemplate) return;
  // Typing goes to the dialog's box alone.
  if (textBox) textBox->StopTextInput();
  DialogNameLevel* dialog = Instantiate(*nameLevelTemplate, DialogPlace(), kUpright);
  const Ref<WidgetGallery> self = this;
  const Ref<DialogNameLevel> named = dialog;
  // Where the level browser would load the level screen, the gallery shows the name.
  dialog->Open(dialogCamera.Get(), [self, named](const std::string& sName) {
    if (self) self->ShowStatus(fmt::format("Level name: \"{}\"", sName));
    if (named) named->Close();
  });
}

void WidgetGallery::OnSliderUpdate(KTRSlider* slider) {
  if (slider != nullptr)
    ShowStatus(fmt::format("Slider: {}%", std::lround(slider->GetSliderValue() * 100.0f)));
}

void WidgetGallery::OnInputTextBoxSubmit(Object*) {
  if (!textBox) return;
  textBox->StopTextInput();
  ShowStatus(fmt::format("Typed: \"{}\"", textBox->GetText()));
}

void WidgetGallery::OnBtnTransferLookup() {
  auto* tool = GetComponent<TestAzureFunctionEditor>();
  const auto* signIn = GetComponent<PlayerSignIn>();
  OnlineServices* online = OnlineServices::Find();
  if (tool == nullptr || signIn == nullptr || signIn->apple() == nullptr || online == nullptr)
    return;
  tool->exchangeId = signIn->apple()->appleUserID;
  tool->playerId = online->client().playFabId();
  (tool->TEST)();
}

glm::vec3 WidgetGallery::DialogPlace() const {
  const glm::vec3 camera = mainCamera->transform().position();
  return {camera.x, camera.y, kDialogDepth};
}

void WidgetGallery::LateUpdate() {
  FitListCamera();
}

void WidgetGallery::ShowStatus(const std::string& status) {
  if (textStatus) textStatus->text = status;
}

void WidgetGallery::FadeToPage(bool effects) {
  if (!screenFade) {
    ShowPage(effects);
    return;
  }
  pageAsked_ = effects;
  pageChangePending_ = true;
  screenFade->fadeDirections = {1};
  screenFade->startColor.a = 0.0f;
  screenFade->hideOnStop = false;
  screenFade->callbackOnObj = &gameObject();
  screenFade->Play();
}

void WidgetGallery::OnKTRFadeEffectDone() {
  if (!pageChangePending_) return;
  pageChangePending_ = false;
  ShowPage(pageAsked_);
  screenFade->fadeDirections = {-1};
  screenFade->startColor.a = 1.0f;
  screenFade->hideOnStop = true;
  screenFade->callbackOnObj = nullptr;
  screenFade->Play();
}

void WidgetGallery::ShowPage(bool effects) {
  isShowingEffects = effects;
  if (mainCamera) {
    const glm::vec2 centre = effects ? kEffectsPageCentre : glm::vec2(0.0f);
    const float z = mainCamera->transform().position().z;
    mainCamera->transform().SetPosition({centre, z});
  }
  // The list's window is on the widgets page only.
  if (listCamera) listCamera->SetEnabled(!effects);
  if (auto* page = GetComponent<GalleryPage>()) page->ShowEffects(effects);
  if (winStar_) Destroy(winStar_.Get());
  if (effects && winStarTemplate)
    winStar_ = Instantiate(*winStarTemplate, glm::vec3(winStarPlace, 0.0f), kUpright);
}

void WidgetGallery::FitListCamera() {
  if (!mainCamera || !listCamera || !listWindow) return;
  if (listHome_ == glm::vec3(0.0f)) listHome_ = listCamera->transform().position();
  // The window, and the part of it that is on the screen, in viewport units.
  const glm::vec2 half = kListWindowSize * 0.5f;
  const glm::vec2 centre(listWindow->position());
  const glm::vec2 low(mainCamera->WorldToViewportPoint({centre - half, 0.0f}));
  const glm::vec2 high(mainCamera->WorldToViewportPoint({centre + half, 0.0f}));
  const glm::vec2 shownLow = glm::clamp(low, glm::vec2(0.0f), glm::vec2(1.0f));
  const glm::vec2 shownHigh = glm::clamp(high, glm::vec2(0.0f), glm::vec2(1.0f));
  const bool shown = shownHigh.x > shownLow.x && shownHigh.y > shownLow.y;
  listCamera->SetEnabled(shown && !isShowingEffects);
  if (!shown) return;
  listCamera->rect = {shownLow, shownHigh - shownLow};
  // The list's camera shows that part of the window's place in the list's space.
  const glm::vec2 unitsPerViewport = (2.0f * half) / (high - low);
  const glm::vec2 middle = ((shownLow + shownHigh) * 0.5f - (low + high) * 0.5f) * unitsPerViewport;
  listCamera->orthographicSize = (shownHigh.y - shownLow.y) * unitsPerViewport.y * 0.5f;
  listCamera->transform().SetPosition(listHome_ + glm::vec3(middle, 0.0f));
}

}  // namespace lm
