#pragma once

#include "app/CommandLine.h"

namespace lm {

// Starts the engine as the options say, runs frames until the game quits (or the time given
// with --quit-after has passed) and returns the process exit code.
int RunGame(const LaunchOptions& options);

}  // namespace lm
