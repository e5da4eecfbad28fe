#pragma once

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace lm {

// Starts the engine as the options say, runs frames until the game quits (or the time given
// with --quit-after has passed) and returns the process exit code.
int RunGame(const LaunchOptions& options);

// The whole program: reads the command line (arguments without the program's name), prints the
// help or a refusal, or runs the game; returns the process exit code.
int RunFromCommandLine(const std::vector<std::string>& args);

}  // namespace lm
