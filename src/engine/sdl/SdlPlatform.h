#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

namespace lm {

class Engine;

// The SDL back end of one run. Headless, SDL starts with its event queue alone (no display, no
// sound device) and the frames are drawn into a picture in memory; otherwise a window opens and
// its events come in. Either way the events go through one event system.
class SdlPlatform {
 public:
  enum class Mode { Headless, Window };

  explicit SdlPlatform(Mode mode);  // throws std::runtime_error when SDL cannot start
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Adds the window (or the picture), the event system and the renderer system to the engine. The
  // engine's screen size becomes the window's drawable size.
  void Attach(Engine& engine, glm::ivec2 size, const std::string& title);
  // Window mode: frames in real time, paced to the target frame rate (the display's when
  // none is set), until the game quits or `stop` answers true.
  void RunRealTime(Engine& engine, const std::function<bool(double seconds)>& stop);

 private:
  Mode mode_;
  int refreshRate_ = 60;
};

}  // namespace lm
