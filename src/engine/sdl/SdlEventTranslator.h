#pragma once

#include <SDL.h>

#include <map>
#include <utility>

#include <glm/glm.hpp>

namespace lm {

struct AppState;
class InputState;

// SDL's events as the engine's input events and app state: positions in drawable pixels from
// the lower-left corner, touches numbered from 0 (the lowest free number, as phones do) and
// keeping their number from down to up, the wheel in notches, backspace and Enter also as the
// typed characters "\b" and "\n", Ctrl+V as the clipboard's text typed, an input method's
// composition, window size changes as the screen size, a close request as quitting. One
// translator serves a whole run, since a finger stays down across frames.
class SdlEventTranslator {
 public:
  SdlEventTranslator(InputState& input, AppState& app) : input_(input), app_(app) {}

  // Drawable pixels per window point (high-density screens have more than one).
  void SetPixelsPerPoint(glm::vec2 scale) { pixelsPerPoint_ = scale; }
  void Translate(const SDL_Event& event);

 private:
  glm::vec2 FromWindowPoints(float x, float y) const;
  glm::vec2 FromTouch(float x, float y) const;
  // Finger ids are unique on their touch device only.
  using Finger = std::pair<SDL_TouchID, SDL_FingerID>;

  int FingerNumber(const Finger& finger);
  void Key(const SDL_KeyboardEvent& key);
  void Paste();
  void Mouse(const SDL_Event& event);
  void Touch(const SDL_TouchFingerEvent& finger, Uint32 type);

  InputState& input_;
  AppState& app_;
  glm::vec2 pixelsPerPoint_{1.0f};
  std::map<Finger, int> fingers_;  // the fingers down now
};

}  // namespace lm
