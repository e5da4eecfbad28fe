#include "engine/input/OnScreenKeyboard.h"

#include "engine/Engine.h"
#include "engine/core/Application.h"
#include "engine/core/Utf8Text.h"

namespace lm {
namespace {

// A property of the process: there is one page, and its back end is made once.
bool pageTypes = false;

}  // namespace

std::shared_ptr<OnScreenKeyboard> OnScreenKeyboard::Open(std::string text, Options options) {
  auto keyboard = std::make_shared<OnScreenKeyboard>(std::move(text), options);
  Engine::Current().input().SetKeyboard(keyboard);
  return keyboard;
}

bool OnScreenKeyboard::isSupported() {
  return Application::isMobilePlatform() || pageTypes;
}

void OnScreenKeyboard::SetTypedThroughPage(bool page) {
  pageTypes = page;
}

bool OnScreenKeyboard::typedThroughPage() {
  return pageTypes;
}

void OnScreenKeyboard::Type(std::string_view typed) {
  for (const char c : typed) {
    if (!active_) return;
    if (c == '\b') {
      Utf8Text::RemoveLastCharacter(text_);
    } else if (c == '\n' && !options_.multiline) {
      Close(Status::Done);
    } else {
      text_ += c;
    }
  }
}

void OnScreenKeyboard::Close(Status status) {
  if (status_ != Status::Visible) return;
  status_ = status;
  active_ = false;
}

}  // namespace lm
