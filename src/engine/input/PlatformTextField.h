#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/input/OnScreenKeyboard.h"

namespace lm {

// A platform's own place for typing, driven by the keyboard follower: SDL's text input on a
// device, the page's input element in a browser. Areas are in pixels from the top-left corner,
// as platforms count them: x, y, width, height.
class PlatformTextField {
 public:
  virtual ~PlatformTextField() = default;

  // Where the text being typed is shown, with a keyboard open or not: an input method's window,
  // a phone's keyboard or a page's input element keep to it.
  virtual void Place(glm::vec4 area) = 0;
  // A keyboard opened: the field takes its text and kind, and the focus.
  virtual void Open(const std::string& text, const OnScreenKeyboard::Options& options) = 0;
  // The game changed the open keyboard's text.
  virtual void SetText(const std::string& text) = 0;
  // The keyboard closed: the field gives up the focus.
  virtual void Close() = 0;
  // The field's text, when the player has changed it there since the last call; a field that
  // hands over typed characters instead (SDL's) has none.
  virtual std::optional<std::string> TakeText() { return std::nullopt; }
  // Whether the player pressed the field's confirm key since the last call.
  virtual bool TakeConfirm() { return false; }
};

}  // namespace lm
