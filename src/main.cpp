#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "content/Scenes.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // The scene names are known before --scene is read.
  lm::RegisterScenes();
  const lm::ParsedCommandLine parsed = lm::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "ledgemaker: %s\n%s", parsed.error.c_str(), lm::CommandLineUsage());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(lm::CommandLineHelp().c_str(), stdout);
    return 0;
  }
  return lm::RunGame(parsed.options);
}
