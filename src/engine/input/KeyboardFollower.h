#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/input/Input.h"

namespace lm {

class PlatformTextField;

// Keeps a platform's text field in step with the game, once a frame: the text area and the
// open keyboard (its opening, text and closing) go to the field, and what the player typed,
// pasted or confirmed there comes back to the keyboard. When both changed the text since they
// last agreed, the player's change wins: the game sees it in the same frame and may change it
// again (cut it to a limit, say), which the field then takes.
class KeyboardFollower {
 public:
  // `screenHeight` in pixels turns the game's areas (from the lower-left corner) into the
  // platform's.
  void Follow(const InputState& input, int screenHeight, PlatformTextField& field);

 private:
  void Exchange(OnScreenKeyboard& keyboard, PlatformTextField& field);

  std::weak_ptr<OnScreenKeyboard> open_;
  bool fieldOpen_ = false;
  std::string agreed_;  // the text the field and the keyboard last shared
  std::optional<glm::vec4> placed_;
};

}  // namespace lm
