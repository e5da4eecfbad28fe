#include "engine/sdl/SdlTextInput.h"

#include <SDL.h>

#include <cmath>

#include "engine/sdl/Window.h"

#ifdef __EMSCRIPTEN__
#include "engine/web/PageTextField.h"
#endif

namespace lm {

std::unique_ptr<PlatformTextField> SdlTextInput::ForPlatform(const Window* window) {
#ifdef __EMSCRIPTEN__
  if (window != nullptr) return std::make_unique<PageTextField>();
#endif
  return std::make_unique<SdlTextInput>(window);
}

void SdlTextInput::Place(glm::vec4 area) {
  if (window_ == nullptr) return;
  const glm::vec2 scale = window_->pixelsPerPoint();
  SDL_Rect rect{static_cast<int>(std::lround(area.x / scale.x)),
                static_cast<int>(std::lround(area.y / scale.y)),
                static_cast<int>(std::lround(area.z / scale.x)),
                static_cast<int>(std::lround(area.w / scale.y))};
  SDL_SetTextInputRect(&rect);
}

void SdlTextInput::Open(const std::string&, const OnScreenKeyboard::Options& options) {
  SDL_SetHint(SDL_HINT_RETURN_KEY_HIDES_IME, options.multiline ? "0" : "1");
  SDL_StartTextInput();
}

// Desktops type all the time: only a phone's keyboard goes away.
void SdlTextInput::Close() {
  if (SDL_HasScreenKeyboardSupport() == SDL_TRUE) SDL_StopTextInput();
}

}  // namespace lm
