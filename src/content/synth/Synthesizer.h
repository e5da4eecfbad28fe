#pragma once

#include <memory>
#include <string>

namespace lm {

class AudioClip;
struct Score;

// Turns a score into a stereo clip: every note through its instrument, each instrument through
// its echo, all of them mixed at the score's gain. A loop's ringing end is laid over its start,
// so that the clip loops without a seam.
class Synthesizer {
 public:
  static constexpr int kSampleRate = 48000;

  static std::shared_ptr<AudioClip> Render(const Score& score, std::string name);
  // Length of the clip that Render makes, in frames.
  static int64_t Frames(const Score& score);
};

}  // namespace lm
