#include "menus/DialogNameLevel.h"

#include <string>
#include <string_view>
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
// The characters left show once fewer than this many remain.
constexpr long long kLeftShownBelow = 10;
constexpr std::string_view kCount = "[COUNT]";

bool NameIsTaken(const std::string& name) {
  const std::string lower = Utf8Text::ToLower(name);
  for (const LevelData& level : LevelInventoryManager::levelsData) {
    if (level.sName && Utf8Text::ToLower(*level.sName) == lower) return true;
  }
  return false;
}

std::string GameText(const std::string& textId) {
  const KTRGameText* text = Global::gameText.Get();
  return text != nullptr ? text->getText(text->getTextFromIDTag() + textId) : textId;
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

void DialogNameLevel::LateUpdate() {
  if (!inputTextBox) return;
  const std::string_view trimmed = Utf8Text::Trim(inputTextBox->GetText());
  // Still clickable when dimmed: a blank name is refused with its reason.
  DimOkButton(trimmed.empty() ? kDimmedAlpha : 1.0f);
  if (trimmed != sLastNameAttempt) HideError();
  ShowLimit();
}

void DialogNameLevel::OnBtnOk() {
  sLastNameAttempt = inputTextBox ? std::string(Utf8Text::Trim(inputTextBox->GetText())) : "";
  if (Refused(sLastNameAttempt)) {
    // A phone's keyboard closes on its confirm key: it opens again for mending the name.
    if (inputTextBox) inputTextBox->StartTextInput();
    return;
  }
  // The level browser's callback loads the level scene, which removes the dialog.
  if (OnNameSetCallback) OnNameSetCallback(sLastNameAttempt);
}

bool DialogNameLevel::Refused(const std::string& name) {
  if (name.empty()) {
    ShowError("nameErrorEmpty_Text");
    return true;
  }
  if (const LevelName::Fault fault = LevelName::Check(name); fault != LevelName::Fault::None) {
    OnNameInvalid(fault);
    return true;
  }
  if (NameIsTaken(name)) {
    OnNameExists();
    return true;
  }
  return false;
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
  textError->text = GameText(textId);
}

void DialogNameLevel::ShowLimit() {
  if (!textLimit) return;
  const long long left = static_cast<long long>(inputTextBox->charMaxLength) -
                         static_cast<long long>(Utf8Text::Utf16Length(inputTextBox->GetText()));
  const bool cut = inputTextBox->WasCut();
  const bool shown = cut || left < kLeftShownBelow;
  if (textLimit->gameObject().activeSelf() != shown) textLimit->gameObject().SetActive(shown);
  if (!shown) return;
  std::string text = GameText(cut ? "nameCut_Text" : "nameLeft_Text");
  if (const size_t at = text.find(kCount); at != std::string::npos)
    text.replace(at, kCount.size(), std::to_string(cut ? inputTextBox->charMaxLength : left));
  if (textLimit->text != text) textLimit->text = std::move(text);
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
