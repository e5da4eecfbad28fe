#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lm {

// What the command line asks for:
//   ledgemaker [--data-dir DIR] [--headless] [--size WxH] [--mobile] [--language XX]
//              [--scene NAME] [--level NAME [--edit]] [--script FILE] [--quit-after SECONDS]
//              [--fps] [--help]
struct LaunchOptions {
  std::string dataDir;
  bool headless = false;
  int width = 1280;
  int height = 720;
  bool mobile = false;
  std::string language;  // two letters, or empty for the device's
  std::string scene;     // empty for the entry scene
  std::string level;     // a level of the data folder to open at once; empty for none
  bool edit = false;     // open that level in the editor rather than play it
  std::string script;
  std::optional<double> quitAfter;
  bool fps = false;  // the frame rate in a corner of every scene
  bool help = false;
};

struct ParsedCommandLine {
  LaunchOptions options;
  std::string error;   // empty when the line was understood
  std::string notice;  // for the player: a value passed over, and why; empty when none was
};

// What a language the game lacks does: stop the run, or give way to the device's language (a
// page's address is no command line to correct).
enum class UnknownLanguage { Refused, DeviceLanguage };

// Scene names are checked against the scenes registered by then.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args,
                                   UnknownLanguage unknownLanguage = UnknownLanguage::Refused);
// The usage lines, as shown with an error.
const char* CommandLineUsage();
// What --help shows: every option, the scene names and the script commands.
std::string CommandLineHelp();

}  // namespace lm
