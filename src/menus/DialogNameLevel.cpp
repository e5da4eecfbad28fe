#include "menus/DialogNameLevel.h"

#include <utility>

#include "engine/core/Utf8Text.h"
#include "engine/object/ObjectStore.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameText.h"
#include "levels/LevelInventoryManager.h"
#include "levels/LevelName.h"

namespace lm {
namespace {

constexpr float kDimmedAlpha = 0.5f;

bool NameIsTaken(const std::string& name) {
  const std::string lower = Utf8Text::ToLower(name);
  for (const LevelData& level : LevelInventoryManager::levelsData) {
    if (level.sName && Utf8Text::ToLower(*level.sName) == lower) return true;
  }
  return false;
}

}  // namespace

void DialogNameLevel::Open(Camera*, OnNameSet callback) {
  OnNameSetCallback = std::move(callback);
  if (!CheckOpen()) {
    Destroy(&gameObject());
    return;
  }
  HideError();
  if (inputTextBox) {
    inputTextBox->InitText("");
    // On a phone the keyboard opens at once.
    inputTextBox->StartTextInput();
  }
}

void DialogNameLevel::Close() {
  OnDialogClose();
  Destroy(&gameObject());
}

void DialogNameLevel::Update() {
  if (!inputTextBox) return;
  const std::string_view trimmed = Utf8Text::Trim(inputTextBox->GetText());
  // Still clickable when dimmed: a blank name goes to the callback as it is.
  DimOkButton(trimmed.empty() ? kDimmedAlpha : 1.0f);
  if (trimmed != sLastNameAttempt) HideError();
}

void DialogNameLevel::OnBtnOk() {
  sLastNameAttempt = inputTextBox ? std::string(Utf8Text::Trim(inputTextBox->GetText())) : "";
  if (!sLastNameAttempt.empty()) {
    if (const LevelName::Fault fault = LevelName::Check(sLastNameAttempt);
        fault != LevelName::Fault::None) {
      OnNameInvalid(fault);
      return;
    }
    if (NameIsTaken(sLastNameAttempt)) {
      OnNameExists();
      return;
    }
  }
  // The level browser's callback loads the level scene, which removes the dialog.
  if (OnNameSetCallback) OnNameSetCallback(sLastNameAttempt);
}

void DialogNameLevel::OnBtnCancel() {
  if (inputTextBox) inputTextBox->StopTextInput();
  Close();
}

void DialogNameLevel::OnNameExists() {
  ShowError("nameErrorUsed_Text");
}

void DialogNameLevel::OnNameInvalid(LevelName::Fault fault) {
  switch (fault) {
    case LevelName::Fault::None:
    case LevelName::Fault::NotAFileName:
      ShowError("nameErrorInvalid_Text");
      return;
    case LevelName::Fault::HoldsExtension:
      ShowError("nameErrorExtension_Text");
      return;
    case LevelName::Fault::Character:
      ShowError("nameErrorCharacter_Text");
      return;
    case LevelName::Fault::BadEnd:
      ShowError("nameErrorEnd_Text");
      return;
    case LevelName::Fault::Reserved:
      ShowError("nameErrorReserved_Text");
      return;
    case LevelName::Fault::TooLong:
      ShowError("nameErrorLong_Text");
      return;
  }
}

void DialogNameLevel::ShowError(const std::string& textId) {
  if (!textError) return;
  textError->gameObject().SetActive(true);
  const KTRGameText* text = Global::gameText.Get();
  textError->text = text != nullptr ? text->getText(text->getTextFromIDTag() + textId) : textId;
}

void DialogNameLevel::HideError() {
  if (textError) textError->gameObject().SetActive(false);
}

void DialogNameLevel::DimOkButton(float alpha) {
  if (!btnOk) return;
  const auto& renderers = btnOk->srsBtn;
  if (!renderers.empty() && renderers.front()) {
    const Color color = renderers.front()->color.WithAlpha(alpha);
    for (const auto& renderer : renderers) {
      if (renderer) renderer->color = color;
    }
  }
  if (btnOk->textBtn) btnOk->textBtn->color = btnOk->textBtn->color.WithAlpha(alpha);
}

}  // namespace lm
