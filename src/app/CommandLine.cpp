#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

#include "engine/core/Application.h"

namespace lm {
namespace {

bool ParseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [p1, e1] = std::from_chars(begin, begin + x, width);
  auto [p2, e2] = std::from_chars(begin + x + 1, end, height);
  return e1 == std::errc() && e2 == std::errc() && p1 == begin + x && p2 == end && width >= 64 &&
         height >= 64 && width <= 16384 && height <= 16384;
}

bool ParseSeconds(const std::string& text, double& seconds) {
  const char* end = text.data() + text.size();
  auto [p, e] = std::from_chars(text.data(), end, seconds);
  return e == std::errc() && p == end && std::isfinite(seconds) && seconds >= 0;
}

}  // namespace

const char* CommandLineUsage() {
  return "usage: ledgemaker [--data-dir DIR] [--headless] [--size WxH] [--mobile] [--language XX]\n"
         "                  [--scene NAME] [--level NAME [--edit]] [--script FILE]\n"
         "                  [--quit-after SECONDS]\n";
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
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
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) break;
    } else if (a == "--scene") {
      if (!value(o.scene)) break;
    } else if (a == "--level") {
      if (!value(o.level)) break;
    } else if (a == "--edit") {
      o.edit = true;
    } else if (a == "--script") {
      if (!value(o.script)) break;
    } else if (a == "--size") {
      if (!value(v)) break;
      if (!ParseSize(v, o.width, o.height)) {
        parsed.error = "--size wants WIDTHxHEIGHT, such as 1280x720: " + v;
        break;
      }
    } else if (a == "--language") {
      if (!value(v)) break;
      if (v.size() != 2 || LanguageFromCode(v) == SystemLanguage::Unknown) {
        parsed.error = "--language wants a two-letter language code, such as DE: " + v;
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
