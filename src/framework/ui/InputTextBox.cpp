#include "framework/ui/InputTextBox.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Utf8Text.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Messages.h"
#include "engine/render/Camera.h"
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

// Where each character of `text` begins, and its end.
std::vector<size_t> CharacterStarts(const std::string& text) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  }
  starts.push_back(text.size());
  return starts;
}

// The longest start of `text` that is at most `units` UTF-16 code units long, cut between
// characters.
std::string FirstUnits(const std::string& text, long long units) {
  const std::vector<size_t> starts = CharacterStarts(text);
  size_t low = 0;
  size_t high = starts.size() - 1;
  while (low < high) {
    const size_t count = (low + high + 1) / 2;
    if (static_cast<long long>(Utf8Text::Utf16Length(text.substr(0, starts[count]))) <= units) {
      low = count;
    } else {
      high = count - 1;
    }
  }
  return text.substr(0, starts[low]);
}

float WidthInEms(const std::string& text) {
  return TextLayout::Build(RichText::Plain(text), {}).widestLine();
}

// The longest end (or start) of `text` that is at most `room` ems wide with `extra` after it,
// cut between characters.
std::string Fitting(const std::string& text, const std::string& extra, float room, bool end) {
  if (WidthInEms(text + extra) <= room) return text;
  const std::vector<size_t> starts = CharacterStarts(text);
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
  wasCut_ = false;
  ShowHint();
  if (TypesThroughKeyboard() && KeyboardIsOpen()) keyboard->SetText(text);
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

bool InputTextBox::TypesThroughKeyboard() {
  return Global::isMobilePlatform || OnScreenKeyboard::typedThroughPage();
}

void InputTextBox::OpenKeyboard() {
  if (!TypesThroughKeyboard() || KeyboardIsOpen()) return;
  OnScreenKeyboard::Options options;
  options.autocorrection = false;
  options.multiline = false;
  options.secure = hideCharacters;
  options.alert = true;
  keyboard = OnScreenKeyboard::Open(sInputText, options);
}

InputTextBox::Typing InputTextBox::KeyboardCandidate() {
  Typing typing{sInputText};
  if (keyboard) {
    std::string text = keyboard->text();
    std::erase_if(text, IsControl);
    if (!allowSpace) {
      text = std::string(Utf8Text::Trim(text));
      std::erase(text, ' ');
    }
    if (!Fits(text)) {
      // The keyboard keeps what the box keeps, so what the player types next goes after it.
      text = FirstUnits(text, charMaxLength);
      typing.cut = true;
    }
    if (text != keyboard->text()) keyboard->SetText(std::move(text));
    typing.text = keyboard->text();
  }
  return typing;
}

InputTextBox::Typing InputTextBox::TypedCandidate() const {
  Typing typing{sInputText};
  std::string& candidate = typing.text;
  const std::string& typed = Input::inputString();
  for (size_t at = 0; at < typed.size();) {
    // One whole character: its first byte and the continuation bytes after it.
    size_t end = at + 1;
    while (end < typed.size() && (static_cast<unsigned char>(typed[end]) & 0xC0) == 0x80)
      ++end;
    const char c = typed[at];
    if (c == '\b') {
      Utf8Text::RemoveLastCharacter(candidate);
    } else if (IsControl(c) || (c == ' ' && !allowSpace)) {
      // not typed
    } else if ((c == '\n' || c == '\r') && !allowNewLine) {
      typing.enter = true;
    } else if (const std::string_view character(typed.data() + at, end - at);
               !typing.cut && Fits(candidate + std::string(character))) {
      candidate += character;
    } else {
      // Past the limit: the frame's characters up to here are kept, those after are not, as
      // a paste keeps its start.
      typing.cut = true;
    }
    at = end;
  }
  // Also clears spaces that InitText put there.
  if (!allowSpace) std::erase(candidate, ' ');
  if (!Fits(candidate)) {
    candidate = FirstUnits(candidate, charMaxLength);
    typing.cut = true;
  }
  return typing;
}

bool InputTextBox::Fits(const std::string& candidate) const {
  return static_cast<long long>(Utf8Text::Utf16Length(candidate)) <= charMaxLength;
}

std::optional<glm::vec4> InputTextBox::ScreenArea() const {
  if (!inputCollider) return std::nullopt;
  // The camera that draws the box last, on top of any other.
  const uint32_t layer = 1u << inputCollider->gameObject().layer();
  const Camera* camera = nullptr;
  for (const Camera* c : Camera::allCameras()) {
    if ((c->cullingMask & layer) != 0u) camera = c;
  }
  if (camera == nullptr) return std::nullopt;
  const Bounds bounds = inputCollider->WorldBox().WorldBounds();
  const glm::vec2 a(camera->WorldToScreenPoint(bounds.min));
  const glm::vec2 b(camera->WorldToScreenPoint(bounds.max));
  const glm::vec2 low = glm::min(a, b);
  return glm::vec4(low, glm::max(a, b) - low);
}

void InputTextBox::Apply(const Typing& typing) {
  if (typing.cut) {
    wasCut_ = true;
  } else if (typing.text != sInputText) {
    wasCut_ = false;
  }
  sInputText = typing.text;
}

Routine InputTextBox::UpdateInputText() {
  isInputingText = true;
  bool showCursor = true;
  float blinkTimer = 0.0f;
  while (isInputingText) {
    Typing typing;
    if (TypesThroughKeyboard()) {
      typing = KeyboardCandidate();
      if (!KeyboardIsOpen()) {
        // Its last text counts, also when it came in the frame the keyboard closed; confirmed
        // with the keyboard's own key, it is submitted.
        const bool confirmed = keyboard && keyboard->done();
        Apply(typing);
        StopTextInput();
        if (confirmed && !allowNewLine) Submit();
        co_return;
      }
    } else {
      typing = TypedCandidate();
    }
    Apply(typing);
    ShowHint();
    // Entry goes on: a refused name can be mended at once.
    if (typing.enter) Submit();
    if (!isInputingText) co_return;  // the submit ended entry
    blinkTimer += Time::deltaTime();
    if (blinkTimer >= kBlinkInterval) {
      blinkTimer = 0.0f;
      showCursor = !showCursor;
    }
    // What an input method composes shows after the text, where it will go once committed.
    ShowOnLabel(DisplayedForm(sInputText + Input::compositionString()), true, showCursor);
    if (const std::optional<glm::vec4> area = ScreenArea()) Input::SetTextArea(*area);
    co_await NextFrame();
  }
}

}  // namespace lm
