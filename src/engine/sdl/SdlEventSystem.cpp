#include "engine/sdl/SdlEventSystem.h"

#include "engine/Engine.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Texture2D.h"
#include "engine/sdl/Surfaces.h"
#include "engine/sdl/Window.h"

namespace lm {

SdlEventSystem::SdlEventSystem(Engine& engine, Window* window)
    : window_(window), translator_(engine.input(), engine.app()) {}

SdlEventSystem::~SdlEventSystem() {
  if (cursor_ != nullptr) SDL_FreeCursor(cursor_);
}

void SdlEventSystem::BeginFrame() {
  Engine& engine = Engine::Current();
  if (window_ != nullptr) translator_.SetPixelsPerPoint(window_->pixelsPerPoint());
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0)
    translator_.Translate(event);
  if (window_ != nullptr) {
    window_->KeepWithinBounds();
    // A resize comes in window points; the drawable size is the exact one.
    const glm::ivec2 drawable = window_->size();
    if (drawable.x > 0 && drawable.y > 0) {
      engine.app().screenWidth = drawable.x;
      engine.app().screenHeight = drawable.y;
    }
    ShowCursor(engine.input());
  }
  FollowKeyboard(engine.input());
}

bool SdlEventSystem::SendFinger(SDL_FingerID finger, TouchPhase phase, glm::vec2 topLeftPixels) {
  SDL_Event event{};
  event.type = phase == TouchPhase::Began   ? SDL_FINGERDOWN
               : phase == TouchPhase::Moved ? SDL_FINGERMOTION
                                            : SDL_FINGERUP;
  event.tfinger.touchId = kScriptTouchId;
  event.tfinger.fingerId = finger;
  // SDL gives touches as fractions of the window, whatever its density.
  const AppState& app = Engine::Current().app();
  event.tfinger.x = topLeftPixels.x / static_cast<float>(std::max(app.screenWidth, 1));
  event.tfinger.y = topLeftPixels.y / static_cast<float>(std::max(app.screenHeight, 1));
  event.tfinger.pressure = phase == TouchPhase::Ended ? 0.0f : 1.0f;
  if (window_ != nullptr) event.tfinger.windowID = SDL_GetWindowID(window_->window());
  return SDL_PushEvent(&event) == 1;
}

void SdlEventSystem::ShowCursor(const InputState& input) {
  if (Engine::Current().app().mobile) return;
  const CursorPicture& wanted = input.cursor();
  const uint64_t version = wanted.picture ? wanted.picture->version() : 0;
  if (wanted.picture == cursorPicture_.lock() && version == cursorVersion_ &&
      wanted.hotSpot == cursorHotSpot_)
    return;
  cursorPicture_ = wanted.picture;
  cursorVersion_ = version;
  cursorHotSpot_ = wanted.hotSpot;
  SDL_Cursor* next = nullptr;
  if (wanted.picture && wanted.picture->width() > 0 && wanted.picture->height() > 0) {
    if (SDL_Surface* surface = SurfaceFromTexture(*wanted.picture)) {
      next = SDL_CreateColorCursor(surface, static_cast<int>(std::lround(wanted.hotSpot.x)),
                                   static_cast<int>(std::lround(wanted.hotSpot.y)));
      SDL_FreeSurface(surface);
    }
  }
  SDL_SetCursor(next != nullptr ? next : SDL_GetDefaultCursor());
  if (cursor_ != nullptr) SDL_FreeCursor(cursor_);
  cursor_ = next;
}

// The platform's text field follows the game's keyboard: SDL's text input natively, the page's
// input element in a browser.
void SdlEventSystem::FollowKeyboard(const InputState& input) {
  keyboardFollower_.Follow(input, Engine::Current().app().screenHeight, *textField_);
}

}  // namespace lm
