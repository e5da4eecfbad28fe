#pragma once

#include <memory>

#include "engine/input/PlatformTextField.h"

namespace lm {

class Window;

// SDL's text input as the platform's text field: typed characters come as SDL's text events,
// the area goes to SDL_SetTextInputRect (where an input method's window or a phone's keyboard
// keeps clear of the field), and a phone's keyboard shows while the game's keyboard is open.
// SDL 2 knows no kinds of keyboard: of the game's options only the single line reaches it, as
// Return hiding a phone's keyboard; masking and autocorrection are the device's own. Without a
// window (headless) there is no area to keep clear.
class SdlTextInput : public PlatformTextField {
 public:
  explicit SdlTextInput(const Window* window) : window_(window) {}

  // The text field of the platform the game runs on: the page's in a browser window, else
  // SDL's.
  static std::unique_ptr<PlatformTextField> ForPlatform(const Window* window);

  void Place(glm::vec4 area) override;
  void Open(const std::string& text, const OnScreenKeyboard::Options& options) override;
  void SetText(const std::string&) override {}
  void Close() override;

 private:
  const Window* window_;
};

}  // namespace lm
