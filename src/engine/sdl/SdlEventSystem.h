#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/EngineSystem.h"
#include "engine/input/Input.h"
#include "engine/input/KeyboardFollower.h"
#include "engine/sdl/SdlTextInput.h"

struct SDL_Cursor;

namespace lm {

class Texture2D;
class Window;

// First thing each frame: SDL's events into the engine's input queue, and the cursor picture
// and the on-screen keyboard of the game's input state onto the platform.
class SdlEventSystem : public EngineSystem {
 public:
  explicit SdlEventSystem(Window& window) : window_(window) {}
  ~SdlEventSystem() override;
  SdlEventSystem(const SdlEventSystem&) = delete;
  SdlEventSystem& operator=(const SdlEventSystem&) = delete;

  void BeginFrame() override;

 private:
  void ShowCursor(const InputState& input);
  void FollowKeyboard(const InputState& input);

  Window& window_;
  SDL_Cursor* cursor_ = nullptr;
  std::weak_ptr<Texture2D> cursorPicture_;
  uint64_t cursorVersion_ = 0;
  glm::vec2 cursorHotSpot_{0.0f};
  KeyboardFollower keyboardFollower_;
  std::unique_ptr<PlatformTextField> textField_ = SdlTextInput::ForPlatform(window_);
};

}  // namespace lm
