#pragma once

#include <string_view>

#include "content/synth/Score.h"

namespace lm {

// Reads the text form of a score (assets/audio/README.md); throws ScoreError on a bad line.
class ScoreReader {
 public:
  static Score Read(std::string_view text);
};

}  // namespace lm
