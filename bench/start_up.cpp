// Starting the game: the time from a process's start to the end of the first frame that shows
// the studio's splash, set against the same start without the music's score (the assets of a
// copy of this program leave it out), so that the figure is what the music costs the splash.
// Each start is a process of its own, as a player's is (the sounds are kept for a run); the
// two kinds take turns, and the figure is the ratio of their medians.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "BenchSupport.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"

namespace lm {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kStartsEach = 9;
constexpr int kMostFrames = 600;
constexpr std::string_view kChildFlag = "--start-once";

bool StudioSplashShown() {
  for (GameObject* o : CurrentObjects().RootObjects()) {
    if (o->name() == "StudioSplash" && !o->IsDestroyRequested()) return true;
  }
  return false;
}

// One start in this process: prints the seconds to the splash's first frame, or fails.
int StartOnce(const Clock::time_point processStart, const std::string& dataDir) {
  EngineConfig config;
  config.dataDir = dataDir;
  config.echoLog = false;
  config.language = SystemLanguage::English;
  config.screenWidth = 1080;
  config.screenHeight = 2400;
  config.mobile = true;
  Engine engine(config);
  HeadlessDriver driver(engine);
  RegisterScenes();
  engine.LoadSceneNow("loadGame");
  for (int frame = 0; frame < kMostFrames; ++frame) {
    driver.Step();
    if (StudioSplashShown()) {
      std::printf("%.9f\n", std::chrono::duration<double>(Clock::now() - processStart).count());
      return 0;
    }
  }
  std::fprintf(stderr, "the studio splash never showed\n");
  return 1;
}

// Runs `program` for one start and reads its seconds; negative when it failed.
double TimeStart(const fs::path& program, const fs::path& dataDir) {
  fs::remove_all(dataDir);
  fs::create_directories(dataDir);
  const std::string command =
      program.string() + " " + std::string(kChildFlag) + " '" + dataDir.string() + "'";
  FILE* out = ::popen(command.c_str(), "r");
  if (out == nullptr) return -1.0;
  double seconds = -1.0;
  if (std::fscanf(out, "%lf", &seconds) != 1) seconds = -1.0;
  return ::pclose(out) == 0 ? seconds : -1.0;
}

// A copy of this program whose bundled assets are this build's without the music's score.
fs::path SilentCopy(const fs::path& self, const fs::path& folder) {
  const fs::path assets = self.parent_path().parent_path() / "assets";
  fs::remove_all(folder);
  fs::create_directories(folder / "bin");
  fs::copy(assets, folder / "assets", fs::copy_options::recursive);
  fs::remove(folder / "assets" / "audio" / "music.score");
  const fs::path copy = folder / "bin" / self.filename();
  fs::copy_file(self, copy);
  return copy;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace
}  // namespace lm

int main(int argc, char** argv) {
  const auto processStart = lm::Clock::now();
  if (argc == 3 && argv[1] == lm::kChildFlag) return lm::StartOnce(processStart, argv[2]);
  namespace fs = std::filesystem;
  const fs::path self = fs::canonical("/proc/self/exe");
  if (!fs::exists(self.parent_path().parent_path() / "assets" / "audio" / "music.score")) {
    std::fprintf(stderr, "no assets next to %s: build the lm_assets target\n", self.c_str());
    return 1;
  }
  const fs::path scratch = fs::temp_directory_path() / "lm-bench-start-up";
  const fs::path silent = lm::SilentCopy(self, scratch / "silent");
  std::vector<double> withMusic;
  std::vector<double> withoutMusic;
  for (int i = 0; i < lm::kStartsEach; ++i) {
    const double music = lm::TimeStart(self, scratch / "data");
    const double quiet = lm::TimeStart(silent, scratch / "data");
    if (music < 0.0 || quiet < 0.0) {
      std::fprintf(stderr, "a start failed\n");
      return 1;
    }
    withMusic.push_back(music);
    withoutMusic.push_back(quiet);
  }
  const double music = lm::Median(withMusic);
  const double quiet = lm::Median(withoutMusic);
  std::printf("studio splash after %.1f ms, %.1f ms without the music (medians of %d starts)\n",
              music * 1e3, quiet * 1e3, lm::kStartsEach);
  lm::bench::PrintFigure("splash-vs-silent-start", music / quiet, "<= 1.2");
  fs::remove_all(scratch);
  return 0;
}
