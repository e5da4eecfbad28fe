#pragma once

#include <memory>
#include <string_view>

namespace lm {

class AudioClip;

// The game's sounds by name ("music", "jingle", "click", "slider", "win"): synthesised from
// assets/audio/NAME.score on first use and kept for the rest of the run.
class SoundLibrary {
 public:
  // None, with an error logged, when the score is missing or broken.
  static std::shared_ptr<AudioClip> Get(std::string_view name);
};

}  // namespace lm
