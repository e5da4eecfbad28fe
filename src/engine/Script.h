#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/Input.h"

namespace lm {

// One line of a script that drives the game. Positions are window pixels from the top-left
// corner, as people read them off a screenshot.
struct ScriptCommand {
  enum class Kind {
    Wait,
    Frames,
    Tap,
    Down,
    Move,
    Up,
    Drag,
    Key,
    Finger,
    Type,
    Scroll,
    Screenshot,
    Resize,
    State,
    Quit
  };
  Kind kind = Kind::Quit;
  int line = 0;
  glm::vec2 from{0.0f};  // tap, down, move, a finger, where a drag starts, a resize's size
  glm::vec2 to{0.0f};    // where a drag ends
  double seconds = 0.0;  // wait, drag
  int frames = 0;
  float amount = 0.0f;  // scroll notches
  KeyCode key = KeyCode::None;
  bool down = false;                     // key
  int64_t finger = 0;                    // the script's name for a finger
  TouchPhase phase = TouchPhase::Began;  // a finger's: Began, Moved or Ended
  std::string text;                      // type (escapes resolved), screenshot file
};

// A bad line: the message carries the line number ("script.txt:3: ...").
class ScriptError : public std::runtime_error {
 public:
  ScriptError(const std::string& message, int line) : std::runtime_error(message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// The script language, one command a line, '#' starting a comment line:
//   wait SECONDS | frames N | tap X Y | down X Y | move X Y | up | drag X1 Y1 X2 Y2 SECONDS |
//   finger ID down X Y | finger ID move X Y | finger ID up | key NAME down|up | type TEXT |
//   scroll AMOUNT | screenshot FILE.png | resize W H | state | quit
// TEXT runs to the end of the line; "\n", "\b", "\t" and "\\" in it stand for Enter,
// backspace, tab and a backslash. Waits, frames and drags last at most a day of game time. A
// finger (ID a whole number of 0 or more) moves and lifts only while it is down, and goes down
// only while it is up.
class Script {
 public:
  // The commands, as --help lists them.
  static const char* Usage();
  static constexpr double kMaxSeconds = 24.0 * 60.0 * 60.0;
  // A day of frames at 60 a second.
  static constexpr double kMaxFrames = kMaxSeconds * 60.0;
  static constexpr int kMinSide = 64;
  static constexpr int kMaxSide = 8192;

  // Reads the whole script before anything runs, so that a bad line stops the run before it
  // starts. Throws ScriptError.
  static Script Parse(std::string_view text, const std::string& name);
  static Script Load(const std::string& path);

  const std::string& name() const { return name_; }
  const std::vector<ScriptCommand>& commands() const { return commands_; }

 private:
  std::string name_;
  std::vector<ScriptCommand> commands_;
};

}  // namespace lm
