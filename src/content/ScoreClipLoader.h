#pragma once

#include <filesystem>
#include <memory>

namespace lm {

class AudioClip;

// The game's sounds: score files (assets/audio/*.score) synthesised into clips.
class ScoreClipLoader {
 public:
  // The clip of a score file, named after the file without its extension; none, with an error
  // logged, if the file cannot be read or is not a score.
  static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);
};

}  // namespace lm
