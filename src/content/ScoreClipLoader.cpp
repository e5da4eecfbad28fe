#include "content/ScoreClipLoader.h"

#include <fstream>
#include <iterator>
#include <string>

#include <fmt/format.h>

#include "content/synth/ScoreError.h"
#include "content/synth/ScoreReader.h"
#include "content/synth/Synthesizer.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"

namespace lm {

std::shared_ptr<AudioClip> ScoreClipLoader::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Debug::LogError(fmt::format("Can't read the score \"{}\"", file.string()));
    return nullptr;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  try {
    return Synthesizer::Render(ScoreReader::Read(text), file.stem().string());
  } catch (const ScoreError& e) {
    Debug::LogError(fmt::format("The score \"{}\" is broken: {}", file.string(), e.what()));
    return nullptr;
  }
}

}  // namespace lm
