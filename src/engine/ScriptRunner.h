#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "engine/EngineSystem.h"
#include "engine/Script.h"

namespace lm {

// Plays a script into the running game, at the start of each frame: fingers go in as SDL's
// touch events, read in the same frame by the event system as a touchscreen's are; the pointer,
// keys and text go into the engine's input queue (positions turned into pixels from the
// lower-left corner); waits count the game's unscaled frame time; screenshots are written once
// their frame has been drawn; the state line goes to standard output. A command that fails (a
// screenshot that cannot be written, a finger in a run without events) stops the script and
// quits the game; failed() then tells the runner to exit with an error.
class ScriptRunner : public EngineSystem {
 public:
  explicit ScriptRunner(Script script) : script_(std::move(script)) {}

  void FeedInput() override;

  bool finished() const { return next_ >= script_.commands().size() && !busy_; }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  // Runs the command; false when it keeps the script waiting.
  bool Start(const ScriptCommand& c);
  bool Continue(const ScriptCommand& c);
  void SendFinger(const ScriptCommand& c);
  void Fail(const ScriptCommand& c, const std::string& message);
  glm::vec2 ToScreen(glm::vec2 topLeftPixels) const;

  Script script_;
  size_t next_ = 0;
  bool busy_ = false;  // the command before next_ is still running
  double startedAt_ = 0.0;
  int untilFrame_ = 0;
  std::string error_;
  std::map<int64_t, glm::vec2> fingers_;  // where the fingers that are down are, top-left pixels
};

}  // namespace lm
