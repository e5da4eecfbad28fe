#pragma once

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/Cursor.h"

namespace lm {

class OnScreenKeyboard;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};  // pixels, origin at the lower-left corner
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
  None,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  A,
  D,
  S,
  W,
  Space,
  Escape,
  Return,
  Backspace,
  Tab,
  Delete,
  F1,
  Z,
  Y,
  LeftControl,
  RightControl,
  LeftShift,
  RightShift,
  Count
};

std::string_view KeyName(KeyCode key);
KeyCode KeyFromName(std::string_view name);  // KeyCode::None when unknown

// The input state of the current frame, read by game code. The state changes only at the start
// of a frame, from the events the back end (SDL, a script, a test) queued since the last one.
class Input {
 public:
  // Held while the primary pointer is down: the left mouse button, or the primary touch.
  static constexpr std::string_view kPointerButton = "Fire1";
  // The mouse wheel, in steps of 0.1 per notch (positive away from the user).
  static constexpr std::string_view kScrollAxis = "Mouse ScrollWheel";

  static int touchCount();
  static Touch GetTouch(int index);
  static glm::vec3 mousePosition();
  static bool GetMouseButtonDown(int button);
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  static float GetAxis(std::string_view name);
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // Characters typed this frame; "\b" for backspace, "\n" for Enter.
  static const std::string& inputString();
  // What an input method is composing: shown with the text, but typed only once committed.
  static const std::string& compositionString();
  // Where the text being typed is shown: x, y, width and height in pixels from the lower-left
  // corner. A field sets it every frame while it takes text; the back end keeps an input
  // method's window, a phone's keyboard or a page's input element by it.
  static void SetTextArea(glm::vec4 area);
};

// Per-engine input: the event queue the back end fills and the frame state the game reads.
class InputState {
 public:
  static constexpr int kMouseButtons = 3;

  // Events, in window pixels with the origin at the lower-left corner.
  void QueuePointerMove(glm::vec2 position);
  void QueueMouseButton(int button, bool down);
  void QueueTouch(int fingerId, glm::vec2 position,
                  TouchPhase phase);  // Began, Moved or Ended/Canceled
  void QueueKey(KeyCode key, bool down);
  void QueueText(std::string_view utf8);
  // The input method's text in the making; empty when it has ended. Committed text clears it.
  void QueueComposition(std::string_view utf8);
  void QueueScroll(float notches);

  // On a desktop the left mouse button also counts as touch 0, so touch buttons work with it.
  void SetMouseAsTouch(bool on) { mouseAsTouch_ = on; }

  // The open on-screen keyboard gets the characters typed each frame, and Escape cancels it.
  // A keyboard set here replaces (and closes) the one before.
  void SetKeyboard(std::shared_ptr<OnScreenKeyboard> keyboard);
  const std::shared_ptr<OnScreenKeyboard>& keyboard() const { return keyboard_; }
  // What the mouse cursor should look like; the back end shows it.
  void SetCursor(CursorPicture cursor) { cursor_ = std::move(cursor); }
  const CursorPicture& cursor() const { return cursor_; }

  // Starts a frame: applies queued events. A second change of the same button, key or finger
  // waits for the next frame, so a press and release queued together still give a held frame.
  void BeginFrame();

  // Frame state.
  const std::vector<Touch>& touches() const { return touches_; }
  glm::vec2 pointer() const { return pointer_; }
  bool mouseDown(int b) const { return b >= 0 && b < kMouseButtons && mouse_[b] && !mousePrev_[b]; }
  bool keyHeld(KeyCode k) const { return keys_[Index(k)]; }
  bool keyDown(KeyCode k) const { return keys_[Index(k)] && !keysPrev_[Index(k)]; }
  bool keyUp(KeyCode k) const { return !keys_[Index(k)] && keysPrev_[Index(k)]; }
  bool pointerHeld() const { return pointerHeld_; }
  bool pointerHeldBefore() const { return pointerHeldPrev_; }
  float scroll() const { return scroll_; }
  const std::string& text() const { return text_; }
  const std::string& composition() const { return composition_; }
  // As Input::SetTextArea; the start of a frame clears it.
  void SetTextArea(glm::vec4 area) { textArea_ = area; }
  const std::optional<glm::vec4>& textArea() const { return textArea_; }

 private:
  struct PointerMove {
    glm::vec2 position;
  };
  struct MouseButton {
    int button;
    bool down;
  };
  struct TouchEvent {
    int fingerId;
    glm::vec2 position;
    TouchPhase phase;
  };
  struct KeyEvent {
    KeyCode key;
    bool down;
  };
  struct TextEvent {
    std::string text;
  };
  struct ScrollEvent {
    float notches;
  };
  struct CompositionEvent {
    std::string text;
  };
  using Event = std::variant<PointerMove, MouseButton, TouchEvent, KeyEvent, TextEvent, ScrollEvent,
                             CompositionEvent>;

  static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
  void AdvanceTouches();
  void FeedKeyboard();
  void UpdatePointerFromTouches();

  std::deque<Event> queue_;
  std::vector<Touch> touches_;
  std::set<int> fingers_;  // real fingers down now
  glm::vec2 pointer_{0.0f};
  std::array<bool, kMouseButtons> mouse_{};
  std::array<bool, kMouseButtons> mousePrev_{};
  std::array<bool, static_cast<size_t>(KeyCode::Count)> keys_{};
  std::array<bool, static_cast<size_t>(KeyCode::Count)> keysPrev_{};
  bool pointerHeld_ = false;
  bool pointerHeldPrev_ = false;
  bool mouseAsTouch_ = true;
  float scroll_ = 0.0f;
  std::string text_;
  std::string composition_;
  std::optional<glm::vec4> textArea_;
  std::shared_ptr<OnScreenKeyboard> keyboard_;
  CursorPicture cursor_;
};

}  // namespace lm
