#include "engine/input/Input.h"

#include <algorithm>
#include <set>

#include "engine/Engine.h"
#include "engine/input/OnScreenKeyboard.h"

namespace lm {
namespace {

constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kKeyNames = {
    "none",   "left",      "right", "up",     "down", "a", "d", "s",    "w",     "space", "escape",
    "return", "backspace", "tab",   "delete", "f1",   "z", "y", "ctrl", "rctrl", "shift", "rshift"};

constexpr int kMouseFinger = 0;

InputState& State() {
  return Engine::Current().input();
}

bool Ending(TouchPhase p) {
  return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

}  // namespace

std::string_view KeyName(KeyCode key) {
  return kKeyNames[static_cast<size_t>(key)];
}

KeyCode KeyFromName(std::string_view name) {
  for (size_t i = 1; i < kKeyNames.size(); ++i) {
    if (kKeyNames[i] == name) return static_cast<KeyCode>(i);
  }
  return KeyCode::None;
}

void InputState::QueuePointerMove(glm::vec2 position) {
  queue_.emplace_back(PointerMove{position});
}
void InputState::QueueMouseButton(int button, bool down) {
  if (button >= 0 && button < kMouseButtons) queue_.emplace_back(MouseButton{button, down});
}
void InputState::QueueTouch(int fingerId, glm::vec2 position, TouchPhase phase) {
  queue_.emplace_back(TouchEvent{fingerId, position, phase});
}
void InputState::QueueKey(KeyCode key, bool down) {
  if (key != KeyCode::None && key != KeyCode::Count) queue_.emplace_back(KeyEvent{key, down});
}
void InputState::QueueText(std::string_view utf8) {
  queue_.emplace_back(TextEvent{std::string(utf8)});
}
void InputState::QueueScroll(float notches) {
  queue_.emplace_back(ScrollEvent{notches});
}
void InputState::QueueComposition(std::string_view utf8) {
  queue_.emplace_back(CompositionEvent{std::string(utf8)});
}

void InputState::SetKeyboard(std::shared_ptr<OnScreenKeyboard> keyboard) {
  if (keyboard_ && keyboard_ != keyboard) keyboard_->LoseFocus();
  keyboard_ = std::move(keyboard);
}

void InputState::FeedKeyboard() {
  if (!keyboard_) return;
  if (keyboard_->active()) {
    if (keyDown(KeyCode::Escape)) {
      keyboard_->Cancel();
    } else {
      keyboard_->Type(text_);
    }
  }
  if (!keyboard_->active()) keyboard_.reset();
}

void InputState::AdvanceTouches() {
  std::erase_if(touches_, [](const Touch& t) { return Ending(t.phase); });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }
}

void InputState::BeginFrame() {
  mousePrev_ = mouse_;
  keysPrev_ = keys_;
  pointerHeldPrev_ = pointerHeld_;
  scroll_ = 0.0f;
  text_.clear();
  textArea_.reset();
  AdvanceTouches();
  const bool hadRealTouches = !fingers_.empty();

  std::array<bool, kMouseButtons> mouseChanged{};
  std::array<bool, static_cast<size_t>(KeyCode::Count)> keyChanged{};
  std::set<int> fingerChanged;
  const glm::vec2 pointerBefore = pointer_;

  const auto touchOf = [this](int id) -> Touch* {
    const auto it = std::find_if(touches_.begin(), touches_.end(),
                                 [id](const Touch& t) { return t.fingerId == id; });
    return it == touches_.end() ? nullptr : &*it;
  };

  while (!queue_.empty()) {
    bool deferred = false;
    std::visit(
        [&](auto& ev) {
          using E = std::decay_t<decltype(ev)>;
          if constexpr (std::is_same_v<E, PointerMove>) {
            pointer_ = ev.position;
          } else if constexpr (std::is_same_v<E, MouseButton>) {
            if (mouseChanged[ev.button] && mouse_[ev.button] != ev.down) {
              deferred = true;
              return;
            }
            mouseChanged[ev.button] = mouse_[ev.button] != ev.down || mouseChanged[ev.button];
            mouse_[ev.button] = ev.down;
          } else if constexpr (std::is_same_v<E, KeyEvent>) {
            const size_t k = Index(ev.key);
            if (keyChanged[k] && keys_[k] != ev.down) {
              deferred = true;
              return;
            }
            keyChanged[k] = keys_[k] != ev.down || keyChanged[k];
            keys_[k] = ev.down;
          } else if constexpr (std::is_same_v<E, TouchEvent>) {
            const bool begin = ev.phase == TouchPhase::Began;
            const bool end = Ending(ev.phase);
            if ((begin || end) && fingerChanged.count(ev.fingerId) > 0) {
              deferred = true;
              return;
            }
            Touch* t = touchOf(ev.fingerId);
            if (begin) {
              if (t != nullptr) return;  // already down
              touches_.push_back({ev.fingerId, ev.position, glm::vec2(0.0f), TouchPhase::Began});
              fingers_.insert(ev.fingerId);
              fingerChanged.insert(ev.fingerId);
            } else if (t != nullptr && !Ending(t->phase)) {
              t->deltaPosition += ev.position - t->position;
              t->position = ev.position;
              if (end) {
                t->phase = ev.phase;
                fingers_.erase(ev.fingerId);
                fingerChanged.insert(ev.fingerId);
              } else if (t->phase != TouchPhase::Began) {
                t->phase = TouchPhase::Moved;
              }
            }
          } else if constexpr (std::is_same_v<E, TextEvent>) {
            text_ += ev.text;
            composition_.clear();
          } else if constexpr (std::is_same_v<E, CompositionEvent>) {
            composition_ = ev.text;
          } else if constexpr (std::is_same_v<E, ScrollEvent>) {
            scroll_ += ev.notches * 0.1f;
          }
        },
        queue_.front());
    if (deferred) break;
    queue_.pop_front();
  }
  FeedKeyboard();

  if (!fingers_.empty() || hadRealTouches) {
    UpdatePointerFromTouches();
    return;
  }
  pointerHeld_ = mouse_[0];
  if (!mouseAsTouch_) return;
  // The mouse as touch 0.
  Touch* t = touchOf(kMouseFinger);
  if (mouse_[0] && !mousePrev_[0]) {
    if (t == nullptr)
      touches_.push_back({kMouseFinger, pointer_, glm::vec2(0.0f), TouchPhase::Began});
  } else if (t != nullptr) {
    t->deltaPosition = pointer_ - pointerBefore;
    t->position = pointer_;
    if (!mouse_[0]) {
      t->phase = TouchPhase::Ended;
    } else if (t->deltaPosition != glm::vec2(0.0f)) {
      t->phase = TouchPhase::Moved;
    }
  }
}

void InputState::UpdatePointerFromTouches() {
  // The primary touch is the oldest one still listed; the pointer follows it while it is down.
  if (touches_.empty()) {
    pointerHeld_ = false;
    return;
  }
  const Touch& primary = touches_.front();
  pointer_ = primary.position;
  pointerHeld_ = !Ending(primary.phase);
}

int Input::touchCount() {
  return static_cast<int>(State().touches().size());
}

Touch Input::GetTouch(int index) {
  const auto& touches = State().touches();
  if (index < 0 || index >= static_cast<int>(touches.size())) return {};
  return touches[static_cast<size_t>(index)];
}

glm::vec3 Input::mousePosition() {
  return glm::vec3(State().pointer(), 0.0f);
}
bool Input::GetMouseButtonDown(int button) {
  return State().mouseDown(button);
}

bool Input::GetButton(std::string_view name) {
  return name == kPointerButton && State().pointerHeld();
}
bool Input::GetButtonDown(std::string_view name) {
  return name == kPointerButton && State().pointerHeld() && !State().pointerHeldBefore();
}
bool Input::GetButtonUp(std::string_view name) {
  return name == kPointerButton && !State().pointerHeld() && State().pointerHeldBefore();
}

float Input::GetAxis(std::string_view name) {
  return name == kScrollAxis ? State().scroll() : 0.0f;
}

bool Input::GetKey(KeyCode key) {
  return State().keyHeld(key);
}
bool Input::GetKeyDown(KeyCode key) {
  return State().keyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
  return State().keyUp(key);
}
const std::string& Input::inputString() {
  return State().text();
}
const std::string& Input::compositionString() {
  return State().composition();
}
void Input::SetTextArea(glm::vec4 area) {
  State().SetTextArea(area);
}

}  // namespace lm
