#include "engine/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/NumberText.h"

namespace lm {
namespace {

using Kind = ScriptCommand::Kind;

struct Syntax {
  std::string_view name;
  Kind kind;
  int numbers;  // count of numeric arguments
};

constexpr Syntax kNumeric[] = {
    {"wait", Kind::Wait, 1},   {"frames", Kind::Frames, 1}, {"tap", Kind::Tap, 2},
    {"down", Kind::Down, 2},   {"move", Kind::Move, 2},     {"up", Kind::Up, 0},
    {"drag", Kind::Drag, 5},   {"scroll", Kind::Scroll, 1}, {"resize", Kind::Resize, 2},
    {"state", Kind::State, 0}, {"quit", Kind::Quit, 0},
};

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < s.size()) {
    const size_t start = s.find_first_not_of(" \t", i);
    if (start == std::string_view::npos) break;
    const size_t end = std::min(s.find_first_of(" \t", start), s.size());
    words.push_back(s.substr(start, end - start));
    i = end;
  }
  return words;
}

class LineParser {
 public:
  LineParser(const std::string& script, int line) : script_(script), line_(line) {}

  ScriptCommand Command(Kind kind) const {
    ScriptCommand c;
    c.kind = kind;
    c.line = line_;
    return c;
  }

  [[noreturn]] void Fail(const std::string& message) const {
    throw ScriptError(fmt::format("{}:{}: {}", script_, line_, message), line_);
  }

  double Number(std::string_view word) const {
    const std::optional<double> value = NumberText::ParseDouble(word);
    if (!value || !std::isfinite(*value)) Fail(fmt::format("\"{}\" is not a number", word));
    return *value;
  }

  ScriptCommand Numeric(const Syntax& syntax, const std::vector<std::string_view>& words) const {
    if (static_cast<int>(words.size()) != syntax.numbers + 1)
      Fail(fmt::format("{} takes {} number{}", syntax.name, syntax.numbers,
                       syntax.numbers == 1 ? "" : "s"));
    std::vector<double> n;
    for (size_t i = 1; i < words.size(); ++i)
      n.push_back(Number(words[i]));
    ScriptCommand c = Command(syntax.kind);
    switch (syntax.kind) {
      case Kind::Wait:
        c.seconds = Seconds(n[0]);
        break;
      case Kind::Frames:
        if (n[0] != std::floor(n[0])) Fail("frames takes a whole number");
        if (NonNegative(n[0], "frames") > Script::kMaxFrames)
          Fail(fmt::format("frames takes at most {:.0f} (a day at 60 a second)",
                           Script::kMaxFrames));
        c.frames = static_cast<int>(n[0]);
        break;
      case Kind::Resize:
        for (const double side : n) {
          if (side != std::floor(side) || side < Script::kMinSide || side > Script::kMaxSide)
            Fail(fmt::format("resize takes a width and a height of {} to {} pixels",
                             Script::kMinSide, Script::kMaxSide));
        }
        c.from = {n[0], n[1]};
        break;
      case Kind::Tap:
      case Kind::Down:
      case Kind::Move:
        c.from = {n[0], n[1]};
        break;
      case Kind::Drag:
        c.from = {n[0], n[1]};
        c.to = {n[2], n[3]};
        c.seconds = Seconds(n[4]);
        break;
      case Kind::Scroll:
        c.amount = static_cast<float>(n[0]);
        break;
      default:
        break;
    }
    return c;
  }

  ScriptCommand KeyCommand(const std::vector<std::string_view>& words) const {
    if (words.size() != 3 || (words[2] != "down" && words[2] != "up"))
      Fail("key takes a key name and down or up");
    ScriptCommand c = Command(Kind::Key);
    c.key = KeyFromName(words[1]);
    if (c.key == KeyCode::None) Fail(fmt::format("unknown key \"{}\"", words[1]));
    c.down = words[2] == "down";
    return c;
  }

  // `down` holds the fingers that the lines before left down.
  ScriptCommand FingerCommand(const std::vector<std::string_view>& words,
                              std::set<int64_t>& down) const {
    const std::string_view action = words.size() >= 3 ? words[2] : std::string_view();
    const size_t numbers = action == "up" ? 0 : 2;
    if ((action != "down" && action != "move" && action != "up") || words.size() != 3 + numbers)
      Fail("finger takes an ID and then down X Y, move X Y or up");
    ScriptCommand c = Command(Kind::Finger);
    c.finger = FingerId(words[1]);
    c.phase = action == "down"   ? TouchPhase::Began
              : action == "move" ? TouchPhase::Moved
                                 : TouchPhase::Ended;
    if (numbers > 0) c.from = {Number(words[3]), Number(words[4])};
    const bool wasDown = down.count(c.finger) > 0;
    if (c.phase == TouchPhase::Began && wasDown)
      Fail(fmt::format("finger {} is down already", c.finger));
    if (c.phase != TouchPhase::Began && !wasDown)
      Fail(fmt::format("finger {} is not down", c.finger));
    if (c.phase == TouchPhase::Began) down.insert(c.finger);
    if (c.phase == TouchPhase::Ended) down.erase(c.finger);
    return c;
  }

  ScriptCommand TypeCommand(std::string_view rest) const {
    if (rest.empty()) Fail("type takes the text to type");
    ScriptCommand c = Command(Kind::Type);
    for (size_t i = 0; i < rest.size(); ++i) {
      if (rest[i] != '\\') {
        c.text += rest[i];
        continue;
      }
      const char e = i + 1 < rest.size() ? rest[++i] : '\0';
      if (e == 'n') {
        c.text += '\n';
      } else if (e == 'b') {
        c.text += '\b';
      } else if (e == 't') {
        c.text += '\t';
      } else if (e == '\\') {
        c.text += '\\';
      } else {
        Fail("type knows the escapes \\n, \\b, \\t and \\\\");
      }
    }
    return c;
  }

  ScriptCommand ScreenshotCommand(std::string_view rest) const {
    if (rest.size() < 5 || rest.substr(rest.size() - 4) != ".png")
      Fail("screenshot takes a file name ending in .png");
    ScriptCommand c = Command(Kind::Screenshot);
    c.text = std::string(rest);
    return c;
  }

 private:
  int64_t FingerId(std::string_view word) const {
    int64_t id = 0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, id);
    if (error != std::errc() || stop != end || id < 0)
      Fail(fmt::format("a finger's ID is a whole number of 0 or more, not \"{}\"", word));
    return id;
  }
  double NonNegative(double v, const char* what) const {
    if (v < 0) Fail(fmt::format("{} cannot be negative", what));
    return v;
  }
  double Seconds(double v) const {
    if (NonNegative(v, "seconds") > Script::kMaxSeconds)
      Fail(fmt::format("{:.0f} seconds is more than a day of game time", v));
    return v;
  }

  const std::string& script_;
  int line_;
};

}  // namespace

const char* Script::Usage() {
  return "  wait SECONDS             let game time pass (at most a day)\n"
         "  frames N                 let N frames pass (at most a day's worth at 60 a second)\n"
         "  tap X Y                  press and release the pointer at window pixel X Y\n"
         "  down X Y | move X Y | up press, move or release the pointer\n"
         "  drag X1 Y1 X2 Y2 SECONDS press at X1 Y1, move to X2 Y2 over SECONDS, release\n"
         "  finger ID down X Y       put a finger on the screen at window pixel X Y, as a\n"
         "                           touchscreen does (ID: 0 or more, the script's name for it)\n"
         "  finger ID move X Y       move that finger, which is down\n"
         "  finger ID up             lift that finger; any number of fingers may be down\n"
         "  key NAME down|up         press or release a key (left, right, up, down, a, d, s, w,\n"
         "                           space, escape, return, backspace, tab, delete, f1)\n"
         "  type TEXT                type TEXT (\\n Enter, \\b backspace, \\t tab, \\\\ a "
         "backslash)\n"
         "  scroll AMOUNT            turn the mouse wheel by AMOUNT notches (up is positive)\n"
         "  screenshot FILE.png      save the frame, before any input of the commands after it\n"
         "  resize W H               make the window (or the picture, headless) W x H pixels\n"
         "  state                    print the state line as the last frame left it:\n"
         "                           state scene=NAME, in the level scene then mode=play|edit\n"
         "                           [character=X,Y grounded=0|1 won=0|1] camera=X,Y view=W,H\n"
         "                           pieces=N (world units; the bracketed part while a\n"
         "                           character plays), in the level browser levels=N\n"
         "  quit                     end the game\n";
}

Script Script::Parse(std::string_view text, const std::string& name) {
  Script script;
  script.name_ = name;
  std::istringstream in{std::string(text)};
  std::string raw;
  std::set<int64_t> fingersDown;
  for (int line = 1; std::getline(in, raw); ++line) {
    const std::string_view content = Trim(raw);
    if (content.empty() || content.front() == '#') continue;
    const LineParser parser(name, line);
    const std::vector<std::string_view> words = Words(content);
    const std::string_view command = words.front();
    const std::string_view rest = Trim(content.substr(command.size()));
    if (command == "key") {
      script.commands_.push_back(parser.KeyCommand(words));
    } else if (command == "finger") {
      script.commands_.push_back(parser.FingerCommand(words, fingersDown));
    } else if (command == "type") {
      // The text keeps its inner spaces; one separating space after the command goes.
      const std::string_view after = content.substr(command.size());
      script.commands_.push_back(parser.TypeCommand(after.empty() ? after : after.substr(1)));
    } else if (command == "screenshot") {
      script.commands_.push_back(parser.ScreenshotCommand(rest));
    } else {
      const Syntax* syntax = nullptr;
      for (const Syntax& s : kNumeric) {
        if (s.name == command) syntax = &s;
      }
      if (syntax == nullptr) parser.Fail(fmt::format("unknown command \"{}\"", command));
      script.commands_.push_back(parser.Numeric(*syntax, words));
    }
  }
  return script;
}

Script Script::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScriptError(fmt::format("{}: the script cannot be read", path), 0);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return Parse(text, path);
}

}  // namespace lm
