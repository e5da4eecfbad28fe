#include "engine/sdl/SdlEventTranslator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/input/Input.h"

namespace lm {
namespace {

KeyCode KeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_a:
      return KeyCode::A;
    case SDLK_d:
      return KeyCode::D;
    case SDLK_s:
      return KeyCode::S;
    case SDLK_w:
      return KeyCode::W;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // a phone's back key
      return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_F1:
      return KeyCode::F1;
    case SDLK_z:
      return KeyCode::Z;
    case SDLK_y:
      return KeyCode::Y;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    default:
      return KeyCode::None;
  }
}

int MouseButtonOf(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

glm::vec2 SdlEventTranslator::FromWindowPoints(float x, float y) const {
  return {x * pixelsPerPoint_.x, static_cast<float>(app_.screenHeight) - y * pixelsPerPoint_.y};
}

glm::vec2 SdlEventTranslator::FromTouch(float x, float y) const {
  return {x * static_cast<float>(app_.screenWidth),
          (1.0f - y) * static_cast<float>(app_.screenHeight)};
}

int SdlEventTranslator::FingerNumber(const Finger& finger) {
  if (const auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  int number = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(),
                     [number](const auto& entry) { return entry.second == number; }))
    ++number;
  fingers_.emplace(finger, number);
  return number;
}

void SdlEventTranslator::Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      app_.quitRequested = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        app_.screenWidth = static_cast<int>(std::lround(event.window.data1 * pixelsPerPoint_.x));
        app_.screenHeight = static_cast<int>(std::lround(event.window.data2 * pixelsPerPoint_.y));
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Key(event.key);
      break;
    case SDL_TEXTINPUT:
      input_.QueueText(event.text.text);
      break;
    case SDL_TEXTEDITING:  // an input method's text in the making
      input_.QueueComposition(event.edit.text);
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      Mouse(event);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      Touch(event.tfinger, event.type);
      break;
    default:
      break;
  }
}

void SdlEventTranslator::Key(const SDL_KeyboardEvent& key) {
  const KeyCode code = KeyOf(key.keysym.sym);
  const bool down = key.type == SDL_KEYDOWN;
  // Editing keys type their character on every repeat, as text fields expect.
  if (down && code == KeyCode::Backspace) input_.QueueText("\b");
  if (down && code == KeyCode::Return) input_.QueueText("\n");
  if (down && key.keysym.sym == SDLK_v && (key.keysym.mod & KMOD_CTRL) != 0) Paste();
  if (key.repeat == 0) input_.QueueKey(code, down);
}

// The clipboard's text as typed; its line breaks and tabs as spaces, so that a paste never
// types Enter.
void SdlEventTranslator::Paste() {
  char* clipboard = SDL_GetClipboardText();
  if (clipboard == nullptr) return;
  std::string text(clipboard);
  SDL_free(clipboard);
  std::replace_if(
      text.begin(), text.end(),
      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7f'; }, ' ');
  if (!text.empty()) input_.QueueText(text);
}

void SdlEventTranslator::Mouse(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      input_.QueuePointerMove(
          FromWindowPoints(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) return;
      input_.QueuePointerMove(
          FromWindowPoints(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      input_.QueueMouseButton(MouseButtonOf(event.button.button),
                              event.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
      const float notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY
                                                                            : event.wheel.preciseY;
      input_.QueueScroll(notches);
      break;
    }
    default:
      break;
  }
}

void SdlEventTranslator::Touch(const SDL_TouchFingerEvent& finger, Uint32 type) {
  const Finger key{finger.touchId, finger.fingerId};
  // A finger that was never down (its press went to another window) has nothing to move or lift.
  if (type != SDL_FINGERDOWN && fingers_.count(key) == 0) return;
  const int number = FingerNumber(key);
  const glm::vec2 at = FromTouch(finger.x, finger.y);
  if (type == SDL_FINGERDOWN) {
    input_.QueueTouch(number, at, TouchPhase::Began);
  } else if (type == SDL_FINGERMOTION) {
    input_.QueueTouch(number, at, TouchPhase::Moved);
  } else {
    input_.QueueTouch(number, at, TouchPhase::Ended);
    fingers_.erase(key);
  }
}

}  // namespace lm
