#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/sdl/RenderSystem.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "engine/sdl/SdlEventSystem.h"
#include "engine/sdl/SurfaceTarget.h"
#include "engine/sdl/Window.h"

namespace lm {

SdlPlatform::SdlPlatform(Mode mode) : mode_(mode) {
  // Headless, an interrupt still ends the process at once rather than asking the game to quit.
  if (mode == Mode::Headless) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // SDL's event queue needs no display, so a headless run gets the same event path.
  if (SDL_Init(SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(fmt::format("SDL: {}", SDL_GetError()));
}

SdlPlatform::~SdlPlatform() {
  SDL_Quit();
}

void SdlPlatform::Attach(Engine& engine, glm::ivec2 size, const std::string& title) {
  if (mode_ == Mode::Headless) {
    engine.AddSystem<SdlEventSystem>(engine, nullptr);
    engine.AddSystem<RenderSystem>(std::make_unique<SurfaceTarget>(size));
    return;
  }
  auto window = std::make_unique<Window>(title, size);
  const glm::ivec2 pixels = window->size();
  engine.app().screenWidth = pixels.x;
  engine.app().screenHeight = pixels.y;
  engine.app().urlOpener = [](std::string_view url) {
    if (SDL_OpenURL(std::string(url).c_str()) != 0)
      Debug::LogWarning(fmt::format("The address could not be opened: {}", SDL_GetError()));
  };
  refreshRate_ = window->refreshRate();
  SdlAudioDevice::Attach(engine);
  engine.AddSystem<SdlEventSystem>(engine, window.get());
  engine.AddSystem<RenderSystem>(std::move(window));
}

void SdlPlatform::RunRealTime(Engine& engine, const std::function<bool(double seconds)>& stop) {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 start = SDL_GetPerformanceCounter();
  Uint64 last = start;
  while (!engine.quitRequested() &&
         !stop(static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency)) {
    const Uint64 now = SDL_GetPerformanceCounter();
    engine.RunFrame(static_cast<double>(now - last) / frequency);
    last = now;
    // Vsync usually paces the frames; this keeps a display without it from spinning.
    const int fps =
        Application::targetFrameRate() > 0 ? Application::targetFrameRate() : refreshRate_;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
    const double left = 1.0 / std::max(fps, 1) - spent;
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
  }
}

}  // namespace lm
