#include "content/SoundLibrary.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <future>
#include <map>
#include <string>
#include <system_error>

#include "content/ScoreClipLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace lm {
namespace {

using Clip = std::shared_ptr<AudioClip>;

// The clips by name, ready or on their way; a score that is missing or broken is asked for again
// (and logged again) on the next use.
std::map<std::string, std::shared_future<Clip>, std::less<>>& Clips() {
  static std::map<std::string, std::shared_future<Clip>, std::less<>> clips;
  return clips;
}

// Where the score lives, looked up on the calling thread; empty, logged, when it is missing.
std::string ScorePath(std::string_view name) {
  const std::string relative = "assets/audio/" + std::string(name) + ".score";
  const std::string path = Application::FindBundledFile(relative);
  if (path.empty()) Debug::LogError("Missing sound " + relative);
  return path;
}

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
// The frames come first: a thread that makes sounds ahead of their use yields to them.
void LowerThisThreadsPriority() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  constexpr int kLowest = 19;
  ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kLowest);
#endif
}
#endif

}  // namespace

std::shared_ptr<AudioClip> SoundLibrary::Get(std::string_view name) {
  auto& clips = Clips();
  if (const auto it = clips.find(name); it != clips.end()) {
    if (Clip clip = it->second.get()) return clip;
    clips.erase(it);  // made again below, which logs why it fails on this thread
  }
  const std::string path = ScorePath(name);
  if (path.empty()) return nullptr;
  Clip clip = ScoreClipLoader::Load(path);
  if (clip) {
    std::promise<Clip> ready;
    ready.set_value(clip);
    clips.emplace(std::string(name), ready.get_future().share());
  }
  return clip;
}

void SoundLibrary::Prepare(std::string_view name) {
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
  auto& clips = Clips();
  if (clips.contains(name)) return;
  std::string path = ScorePath(name);
  if (path.empty()) return;
  try {
    const auto make = [path] {
      LowerThisThreadsPriority();
      return ScoreClipLoader::Load(path);
    };
    clips.emplace(std::string(name), std::async(std::launch::async, make).share());
  } catch (const std::system_error&) {
    // No thread to be had: Get synthesises it when it is first used.
  }
#else
  Get(name);  // no threads: made now, while the splash stands still, instead of at first use
#endif
}

}  // namespace lm
