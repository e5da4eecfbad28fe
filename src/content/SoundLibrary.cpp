#include "content/SoundLibrary.h"

#include <map>
#include <string>

#include "content/ScoreClipLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace lm {

std::shared_ptr<AudioClip> SoundLibrary::Get(std::string_view name) {
  static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache;
  if (const auto it = cache.find(name); it != cache.end()) return it->second;
  const std::string relative = "assets/audio/" + std::string(name) + ".score";
  const std::string path = Application::FindBundledFile(relative);
  if (path.empty()) {
    Debug::LogError("Missing sound " + relative);
    return nullptr;
  }
  auto clip = ScoreClipLoader::Load(path);
  if (clip) cache.emplace(std::string(name), clip);
  return clip;
}

}  // namespace lm
