#include "engine/ScriptRunner.h"

#include "engine/Engine.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/render/Png.h"
#include "engine/sdl/RenderSystem.h"
#include "engine/sdl/RenderTarget.h"
#include "engine/sdl/SdlEventSystem.h"

namespace lm {
namespace {

using Kind = ScriptCommand::Kind;

bool WritePng(const std::string& path, const Texture2D& picture) {
  const std::vector<uint8_t> png = EncodeToPNG(picture);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  out.close();
  return !png.empty() && out.good();
}

}  // namespace

glm::vec2 ScriptRunner::ToScreen(glm::vec2 topLeftPixels) const {
  return {topLeftPixels.x, static_cast<float>(Screen::height()) - topLeftPixels.y};
}

void ScriptRunner::Fail(const ScriptCommand& c, const std::string& message) {
  error_ = fmt::format("{}:{}: {}", script_.name(), c.line, message);
  Debug::LogError(error_);
  next_ = script_.commands().size();
  busy_ = false;
  Application::Quit();
}

void ScriptRunner::FeedInput() {
  const auto& commands = script_.commands();
  if (busy_) {
    if (!Continue(commands[next_ - 1])) return;
    busy_ = false;
  }
  while (next_ < commands.size()) {
    const ScriptCommand& c = commands[next_++];
    if (!Start(c)) {
      busy_ = true;
      return;
    }
  }
}

bool ScriptRunner::Start(const ScriptCommand& c) {
  Engine& engine = Engine::Current();
  InputState& input = engine.input();
  startedAt_ = engine.time().unscaledTime;
  switch (c.kind) {
    case Kind::Wait:
      return c.seconds <= 0.0;
    case Kind::Frames:
      untilFrame_ = engine.time().frameCount + c.frames;
      return c.frames == 0;
    case Kind::Tap:
      // Down and up queued together still give one frame held down.
      input.QueuePointerMove(ToScreen(c.from));
      input.QueueMouseButton(0, true);
      input.QueueMouseButton(0, false);
      return true;
    case Kind::Down:
      input.QueuePointerMove(ToScreen(c.from));
      input.QueueMouseButton(0, true);
      return true;
    case Kind::Move:
      input.QueuePointerMove(ToScreen(c.from));
      return true;
    case Kind::Up:
      input.QueueMouseButton(0, false);
      return true;
    case Kind::Drag:
      input.QueuePointerMove(ToScreen(c.from));
      input.QueueMouseButton(0, true);
      return false;
    case Kind::Key:
      input.QueueKey(c.key, c.down);
      return true;
    case Kind::Finger:
      SendFinger(c);
      return true;
    case Kind::Type:
      input.QueueText(c.text);
      return true;
    case Kind::Scroll:
      input.QueueScroll(c.amount);
      return true;
    case Kind::Screenshot: {
      RenderSystem* renderer = RenderSystem::Current();
      if (renderer == nullptr) {
        Fail(c, "nothing is drawn in this run, so there is no screenshot");
        return true;
      }
      renderer->CaptureFrame([this, c](const Texture2D& frame) {
        if (!WritePng(c.text, frame)) Fail(c, fmt::format("{} could not be written", c.text));
      });
      // The next commands wait for the next frame, so that none of their input is in this one.
      return false;
    }
    case Kind::Resize: {
      const glm::ivec2 size(c.from);
      RenderSystem* renderer = RenderSystem::Current();
      if (renderer == nullptr || !renderer->target().Resize(size)) {
        engine.app().screenWidth = size.x;
        engine.app().screenHeight = size.y;
      }
      return true;
    }
    case Kind::State:
      std::fputs((engine.StateLine() + "\n").c_str(), stdout);
      std::fflush(stdout);
      return true;
    case Kind::Quit:
      Application::Quit();
      return true;
  }
  return true;
}

void ScriptRunner::SendFinger(const ScriptCommand& c) {
  SdlEventSystem* events = Engine::Current().GetSystem<SdlEventSystem>();
  if (events == nullptr) {
    Fail(c, "this run reads no platform events, so it takes no fingers");
    return;
  }
  // A finger lifts where it last was.
  const auto at = fingers_.find(c.finger);
  const glm::vec2 where =
      c.phase == TouchPhase::Ended && at != fingers_.end() ? at->second : c.from;
  if (!events->SendFinger(c.finger, c.phase, where)) {
    Fail(c, fmt::format("the finger's event could not be sent: {}", SDL_GetError()));
    return;
  }
  if (c.phase == TouchPhase::Ended) {
    fingers_.erase(c.finger);
  } else {
    fingers_[c.finger] = where;
  }
}

bool ScriptRunner::Continue(const ScriptCommand& c) {
  Engine& engine = Engine::Current();
  const double elapsed = engine.time().unscaledTime - startedAt_;
  switch (c.kind) {
    case Kind::Wait:
      return elapsed >= c.seconds - 1e-9;
    case Kind::Frames:
      return engine.time().frameCount >= untilFrame_;
    case Kind::Screenshot:
      return true;  // the frame it shows is over
    case Kind::Drag: {
      const float t =
          c.seconds > 0.0 ? static_cast<float>(std::min(elapsed / c.seconds, 1.0)) : 1.0f;
      engine.input().QueuePointerMove(ToScreen(c.from + (c.to - c.from) * t));
      if (t < 1.0f) return false;
      engine.input().QueueMouseButton(0, false);
      return true;
    }
    default:
      return true;
  }
}

}  // namespace lm
