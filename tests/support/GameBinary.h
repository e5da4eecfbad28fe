#pragma once

namespace lm::test {

// The game binary that tests start as a process of its own; none in a build whose tests can't
// start it (the browser build's, whose tests run in one node process with their files in memory).
inline const char* GameBinary() {
#ifdef LM_BINARY_PATH
  return LM_BINARY_PATH;
#else
  return nullptr;
#endif
}

inline constexpr const char* kNoGameBinary = "this build has no game binary to start";

}  // namespace lm::test
