#pragma once

#include <memory>
#include <string_view>

namespace lm {

class AudioClip;

// The game's sounds by name ("music", "jingle", "click", "slider", "win"): synthesised from
// assets/audio/NAME.score on first use, or on a thread of their own from Prepare on, and kept
// for the rest of the run.
class SoundLibrary {
 public:
  // None, with an error logged, when the score is missing or broken. Waits for a clip that
  // Prepare started and that is not ready yet.
  static std::shared_ptr<AudioClip> Get(std::string_view name);
  // Starts synthesising the sound on another thread, so that a long score costs the frames
  // nothing; where there are no threads (the page) it is synthesised now.
  static void Prepare(std::string_view name);
};

}  // namespace lm
