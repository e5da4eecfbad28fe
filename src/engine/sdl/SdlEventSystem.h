#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/EngineSystem.h"
#include "engine/input/Input.h"
#include "engine/input/KeyboardFollower.h"
#include "engine/sdl/SdlEventTranslator.h"
#include "engine/sdl/SdlTextInput.h"

namespace lm {

class Engine;
class Texture2D;
class Window;

// First thing each frame: SDL's events into the engine's input queue through one translator
// for the whole run, and the cursor picture and the on-screen keyboard of the game's input
// state onto the platform. Without a window (headless) the events are a script's alone.
class SdlEventSystem : public EngineSystem {
 public:
  // The touch device of the fingers that SendFinger puts down, apart from any real screen's.
  static constexpr SDL_TouchID kScriptTouchId = 0x5C819700;

  // `window` is none when headless.
  SdlEventSystem(Engine& engine, Window* window);
  ~SdlEventSystem() override;
  SdlEventSystem(const SdlEventSystem&) = delete;
  SdlEventSystem& operator=(const SdlEventSystem&) = delete;

  void BeginFrame() override;
  // Queues a finger's event in SDL's own queue, as a touchscreen would, to be read with the
  // next events; the position is in window pixels from the top-left corner. False when SDL
  // takes no events.
  bool SendFinger(SDL_FingerID finger, TouchPhase phase, glm::vec2 topLeftPixels);

 private:
  void ShowCursor(const InputState& input);
  void FollowKeyboard(const InputState& input);

  Window* window_;
  SdlEventTranslator translator_;
  SDL_Cursor* cursor_ = nullptr;
  std::weak_ptr<Texture2D> cursorPicture_;
  uint64_t cursorVersion_ = 0;
  glm::vec2 cursorHotSpot_{0.0f};
  KeyboardFollower keyboardFollower_;
  std::unique_ptr<PlatformTextField> textField_ = SdlTextInput::ForPlatform(window_);
};

}  // namespace lm
