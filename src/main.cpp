#include <string>
#include <vector>

#include "app/GameRunner.h"

int main(int argc, char** argv) {
  return lm::RunFromCommandLine(std::vector<std::string>(argv + 1, argv + argc));
}
