#include "framework/ui/InputTextBox.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Utf8Text.h"
#include "engine/input/Input.h"
#include "framework/services/Global.h"

namespace lm {
namespace {

constexpr const char* kUpdateRoutine = "UpdateInputText";
constexpr float kBlinkInterval = 0.7f;

}  // namespace

void InputTextBox::OnInputUpReceived(bool) {
  if (!isInputActive) return;
  if (audioEffect) audioEffect->Play();
  if (onInputCallObj) {
    // The receiver decides whether entry starts.
    SendMessage(*onInputCallObj, "OnInputTextBoxInputUp", static_cast<Object*>(this),
                Receiver::Required);
    return;
  }
  StartTextInput();
}

void InputTextBox::InitText(const std::string& text) {
  ShowOnLabel(DisplayedForm(text));
  sInputText = text;
  if (Global::isMobilePlatform && KeyboardIsOpen()) keyboard->SetText(text);
}

void InputTextBox::StartTextInput() {
  if (isInputingText) return;
  OpenKeyboard();
  StopCoroutine(kUpdateRoutine);
  StartCoroutine(UpdateInputText(), kUpdateRoutine);
}

void InputTextBox::StopTextInput() {
  isInputingText = false;
  if (keyboard) keyboard->SetActive(false);
  ShowOnLabel(DisplayedForm(sInputText));
  StopCoroutine(kUpdateRoutine);
}

std::string InputTextBox::DisplayedForm(const std::string& text) const {
  return hideCharacters ? std::string(Utf8Text::CharacterCount(text), '*') : text;
}

void InputTextBox::ShowOnLabel(const std::string& shown) {
  if (textInput) textInput->text = shown;
}

bool InputTextBox::KeyboardIsOpen() const {
  return keyboard && keyboard->active() && !keyboard->done() && !keyboard->wasCanceled();
}

void InputTextBox::OpenKeyboard() {
  if (!Global::isMobilePlatform || KeyboardIsOpen()) return;
  OnScreenKeyboard::Options options;
  options.autocorrection = false;
  options.multiline = false;
  options.secure = hideCharacters;
  options.alert = true;
  keyboard = OnScreenKeyboard::Open(sInputText, options);
}

std::optional<std::string> InputTextBox::KeyboardCandidate() {
  if (keyboard && !allowSpace) {
    std::string text(Utf8Text::Trim(keyboard->text()));
    std::erase(text, ' ');
    keyboard->SetText(std::move(text));
  }
  if (!KeyboardIsOpen()) return std::nullopt;
  return keyboard->text();
}

std::string InputTextBox::TypedCandidate() const {
  std::string candidate = sInputText;
  for (const char c : Input::inputString()) {
    if (c == '\b') {
      Utf8Text::RemoveLastCharacter(candidate);
    } else if ((c == '\n' || c == '\r') && !allowNewLine) {
      continue;
    } else if (c == ' ' && !allowSpace) {
      continue;
    } else {
      candidate += c;
    }
  }
  // Also clears spaces that InitText put there.
  if (!allowSpace) std::erase(candidate, ' ');
  return candidate;
}

bool InputTextBox::Fits(const std::string& candidate) const {
  return static_cast<long long>(Utf8Text::Utf16Length(candidate)) <= charMaxLength;
}

Routine InputTextBox::UpdateInputText() {
  isInputingText = true;
  bool showCursor = true;
  float blinkTimer = 0.0f;
  while (isInputingText) {
    std::optional<std::string> candidate;
    if (Global::isMobilePlatform) {
      candidate = KeyboardCandidate();
      if (!candidate) {
        StopTextInput();
        co_return;
      }
    } else {
      candidate = TypedCandidate();
    }
    // A candidate that is too long is dropped whole, deletions of this frame included.
    if (Fits(*candidate)) sInputText = std::move(*candidate);
    blinkTimer += Time::deltaTime();
    if (blinkTimer >= kBlinkInterval) {
      blinkTimer = 0.0f;
      showCursor = !showCursor;
    }
    ShowOnLabel(DisplayedForm(sInputText) + (showCursor ? "|" : ""));
    co_await NextFrame();
  }
}

}  // namespace lm
