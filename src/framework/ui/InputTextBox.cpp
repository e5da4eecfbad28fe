#include "framework/ui/InputTextBox.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Utf8Text.h"
#include "engine/input/Input.h"
#include "engine/object/Messages.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "framework/services/Global.h"

namespace lm {
namespace {

constexpr const char* kUpdateRoutine = "UpdateInputText";
constexpr float kBlinkInterval = 0.7f;
constexpr const char* kCursor = "|";

// Tabs, escapes and the like, which a name has no use for.
bool IsControl(char c) {
  return (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\r') || c == '\x7f';
}

float WidthInEms(const std::string& text) {
  return TextLayout::Build(RichText::Plain(text), {}).widestLine();
}

// The longest end (or start) of `text` that is at most `room` ems wide with `extra` after it,
// cut between characters.
std::string Fitting(const std::string& text, const std::string& extra, float room, bool end) {
  if (WidthInEms(text + extra) <= room) return text;
  std::vector<size_t> starts;  // where each character begins
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  }
  starts.push_back(text.size());
  // The most characters that fit, found by halving.
  size_t low = 0;
  size_t high = starts.size() - 1;
  const auto part = [&](size_t count) {
    return end ? text.substr(starts[starts.size() - 1 - count]) : text.substr(0, starts[count]);
  };
  while (low < high) {
    const size_t count = (low + high + 1) / 2;
    if (WidthInEms(part(count) + extra) <= room) {
      low = count;
    } else {
      high = count - 1;
    }
  }
  return part(low);
}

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
  ShowHint();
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
  ShowHint();
}

void InputTextBox::OnDisable() {
  if (isInputingText || KeyboardIsOpen()) StopTextInput();
}

void InputTextBox::ShowHint() {
  if (hint && hint->gameObject().activeSelf() != sInputText.empty())
    hint->gameObject().SetActive(sInputText.empty());
}

std::string InputTextBox::DisplayedForm(const std::string& text) const {
  return hideCharacters ? std::string(Utf8Text::CharacterCount(text), '*') : text;
}

void InputTextBox::ShowOnLabel(const std::string& shown, bool typing, bool cursor) {
  if (!textInput) return;
  const TextLabel& label = *textInput;
  if (allowNewLine || label.rectSize.x <= 0.0f || label.fontSize <= 0.0f) {
    textInput->text = shown + (cursor ? kCursor : "");
    return;
  }
  // Room for the cursor is kept whether it shows or not, so the text stays put as it blinks.
  const std::string visible =
      Fitting(shown, typing ? kCursor : "", label.rectSize.x / label.fontSize, typing);
  textInput->text = visible + (cursor ? kCursor : "");
}

void InputTextBox::Submit() {
  if (onSubmitCallObj) {
    SendMessage(*onSubmitCallObj, "OnInputTextBoxSubmit", static_cast<Object*>(this),
                Receiver::NotRequired);
  }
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
  if (keyboard) {
    std::string text = keyboard->text();
    std::erase_if(text, IsControl);
    if (!allowSpace) {
      text = std::string(Utf8Text::Trim(text));
      std::erase(text, ' ');
    }
    if (text != keyboard->text()) keyboard->SetText(std::move(text));
  }
  if (!KeyboardIsOpen()) return std::nullopt;
  return keyboard->text();
}

std::string InputTextBox::TypedCandidate(bool& enter) const {
  std::string candidate = sInputText;
  enter = false;
  for (const char c : Input::inputString()) {
    if (c == '\b') {
      Utf8Text::RemoveLastCharacter(candidate);
    } else if (IsControl(c)) {
      continue;
    } else if ((c == '\n' || c == '\r') && !allowNewLine) {
      enter = true;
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
    bool enter = false;
    if (Global::isMobilePlatform) {
      candidate = KeyboardCandidate();
      if (!candidate) {
        // Confirmed with the keyboard's own key: its last text counts, and is submitted.
        const bool confirmed = keyboard && keyboard->done();
        if (confirmed && Fits(keyboard->text())) sInputText = keyboard->text();
        StopTextInput();
        if (confirmed && !allowNewLine) Submit();
        co_return;
      }
    } else {
      candidate = TypedCandidate(enter);
    }
    // A candidate that is too long is dropped whole, deletions of this frame included.
    if (Fits(*candidate)) sInputText = std::move(*candidate);
    ShowHint();
    // Entry goes on: a refused name can be mended at once.
    if (enter) Submit();
    if (!isInputingText) co_return;  // the submit ended entry
    blinkTimer += Time::deltaTime();
    if (blinkTimer >= kBlinkInterval) {
      blinkTimer = 0.0f;
      showCursor = !showCursor;
    }
    ShowOnLabel(DisplayedForm(sInputText), true, showCursor);
    co_await NextFrame();
  }
}

}  // namespace lm
