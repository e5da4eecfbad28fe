#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>

#include <fmt/format.h>

#include "engine/Script.h"
#include "engine/core/Application.h"
#include "engine/core/NumberText.h"
#include "engine/object/SceneManager.h"
#include "framework/services/KTRGameText.h"

namespace lm {
namespace {

bool ParseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [p1, e1] = std::from_chars(begin, begin + x, width);
  auto [p2, e2] = std::from_chars(begin + x + 1, end, height);
  const auto inRange = [](int side) {
    return side >= Script::kMinSide && side <= Script::kMaxSide;
  };
  return e1 == std::errc() && e2 == std::errc() && p1 == begin + x && p2 == end && inRange(width) &&
         inRange(height);
}

std::string Joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words)
    out += (out.empty() ? "" : ", ") + w;
  return out;
}

// Each line of `text` moved in by `by`.
std::string Indented(const std::string& text, const std::string& by) {
  std::string out;
  size_t start = 0;
  for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    out += by + text.substr(start, end + 1 - start);
    start = end + 1;
  }
  return out + text.substr(start);
}

std::vector<std::string> LanguageCodes() {
  return {std::begin(KTRGameText::kLanguageCodes), std::end(KTRGameText::kLanguageCodes)};
}

bool SupportedLanguage(std::string code) {
  for (char& c : code)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::vector<std::string> codes = LanguageCodes();
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool ParseSeconds(const std::string& text, double& seconds) {
  const std::optional<double> value = NumberText::ParseDouble(text);
  if (!value) return false;
  seconds = *value;
  return std::isfinite(seconds) && seconds >= 0;
}

}  // namespace

const char* CommandLineUsage() {
  return "usage: ledgemaker [--data-dir DIR] [--headless] [--size WxH] [--mobile] [--language XX]\n"
         "                  [--scene NAME] [--level NAME [--edit]] [--script FILE]\n"
         "                  [--quit-after SECONDS] [--fps] [--help]\n";
}

std::string CommandLineHelp() {
  return fmt::format(
      "{}\n"
      "  --data-dir DIR        keep levels, settings and the log in DIR (else the per-user "
      "folder)\n"
      "  --headless            no window and no sound device: frames run on simulated time\n"
      "  --size WxH            the window's (or, headless, the picture's) size in pixels, {} to "
      "{} a side\n"
      "  --mobile              behave as a phone: touch input, on-screen keyboard, phone layouts\n"
      "  --language XX         show the texts in that language: {}\n"
      "  --scene NAME          start in that scene: {}\n"
      "  --level NAME          open the level NAME of the data folder for playing\n"
      "  --edit                with --level: open it in the editor instead\n"
      "  --script FILE         drive the game by the commands in FILE, one a line:\n"
      "{}"
      "  --quit-after SECONDS  end the game after that much time\n"
      "  --fps                 show the frame rate in the upper-left corner of every scene\n"
      "  --help, -h            show this\n",
      CommandLineUsage(), Script::kMinSide, Script::kMaxSide, Joined(LanguageCodes()),
      Joined(SceneManager::Names()), Indented(Script::Usage(), "    "));
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args,
                                   UnknownLanguage unknownLanguage) {
  ParsedCommandLine parsed;
  LaunchOptions& o = parsed.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        parsed.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--mobile") {
      o.mobile = true;
    } else if (a == "--fps") {
      o.fps = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) break;
    } else if (a == "--scene") {
      if (!value(o.scene)) break;
      if (!SceneManager::IsRegistered(o.scene)) {
        parsed.error = fmt::format("there is no scene \"{}\"; the scenes are {}", o.scene,
                                   Joined(SceneManager::Names()));
        break;
      }
    } else if (a == "--level") {
      if (!value(o.level)) break;
    } else if (a == "--edit") {
      o.edit = true;
    } else if (a == "--script") {
      if (!value(o.script)) break;
    } else if (a == "--size") {
      if (!value(v)) break;
      if (!ParseSize(v, o.width, o.height)) {
        parsed.error =
            fmt::format("--size wants WIDTHxHEIGHT of {} to {} pixels, such as 1280x720: {}",
                        Script::kMinSide, Script::kMaxSide, v);
        break;
      }
    } else if (a == "--language") {
      if (!value(v)) break;
      if (v.size() != 2 || !SupportedLanguage(v)) {
        if (unknownLanguage == UnknownLanguage::DeviceLanguage) {
          parsed.notice = fmt::format(
              "The game has no language \"{}\" (it has {}), so it shows the device's language.", v,
              Joined(LanguageCodes()));
          continue;
        }
        parsed.error = fmt::format("--language knows {}, not \"{}\"", Joined(LanguageCodes()), v);
        break;
      }
      o.language = v;
    } else if (a == "--quit-after") {
      if (!value(v)) break;
      double seconds = 0;
      if (!ParseSeconds(v, seconds)) {
        parsed.error = "--quit-after wants a number of seconds: " + v;
        break;
      }
      o.quitAfter = seconds;
    } else {
      parsed.error = "unknown option: " + a;
      break;
    }
  }
  if (parsed.error.empty() && o.edit && o.level.empty()) parsed.error = "--edit needs --level NAME";
  return parsed;
}

}  // namespace lm
