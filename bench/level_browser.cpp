// Opening the level browser on 200 saved levels with thumbnails: the time from the request to
// load the main menu to its first frame shown, against the level store's listing of the same
// folder alone (reading and decoding, which the browser cannot do without); and the growth of
// resident memory while the browser is open, against the decoded pixels of the thumbnails.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "BenchSupport.h"
#include "LevelFixtures.h"
#include "content/GameServices.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/object/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/sdl/SdlPlatform.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameText.h"
#include "levels/LevelInventoryManager.h"
#include "menus/ScreenPlay.h"

namespace lm {
namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 200;

const fs::path& Root() {
  static const fs::path root =
      fs::temp_directory_path() / ("lm-bench-browser-" + std::to_string(getpid()));
  return root;
}

// The folder is written by a child process, so that this process's heap does not keep the
// memory that painting the pictures took, which would hide part of the browser's growth.
void WriteFolderOnce() {
  static bool written = false;
  if (written) return;
  written = true;
  fs::remove_all(Root());
  const pid_t child = fork();
  if (child == 0) {
    bench::WriteLevels(Root(), kLevels);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("writing the levels failed");
}

size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0;
  size_t resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The game headless on a 1280 x 720 screen with its services up and the texts loaded, waiting
// in an empty scene.
class Game {
 public:
  Game() : engine_(Config()), driver_(engine_) {
    platform_.Attach(engine_, {1280, 720}, "bench");
    RegisterScenes();
    SceneManager::Register("idle", [] { CreateGameObject("Camera")->AddComponent<Camera>(); });
    engine_.LoadSceneNow("idle");
    {
      SpawnBatch batch;
      CreateGameObject("Global")->AddComponent<Global>();
      GameServices::Build();
    }
    driver_.StepUntil([] { return Global::gameText && Global::gameText->textLoaded; }, 10);
  }

  // Seconds from the request to load the main menu to the end of its first frame.
  double OpenBrowser() {
    const double start = Now();
    SceneManager::LoadScene("mainMenu");
    driver_.Step();  // the scene is built at the end of this frame
    driver_.Step();  // the level store lists, the browser fills its grid, the frame is drawn
    const double seconds = Now() - start;
    const ScreenPlay* browser = FindObjectOfType<ScreenPlay>();
    if (browser == nullptr || browser->entries().size() != kLevels + 1)
      throw std::runtime_error("the browser did not open on every level");
    return seconds;
  }
  void CloseBrowser() {
    SceneManager::LoadScene("idle");
    driver_.Step(2);
    LevelInventoryManager::levelsData.clear();
  }

 private:
  static EngineConfig Config() {
    EngineConfig config;
    config.dataDir = Root().string();
    config.echoLog = false;
    return config;
  }

  SdlPlatform platform_{SdlPlatform::Mode::Headless};
  Engine engine_;
  HeadlessDriver driver_;
};

size_t PixelBytes() {
  size_t bytes = 0;
  for (const LevelData& level : LevelInventoryManager::levelsData) {
    if (level.texThumb) bytes += level.texThumb->pixels().size() * sizeof(Color32);
  }
  return bytes;
}

double g_memoryRatio = -1.0;

// Runs first, in a process that has opened no browser yet.
void BM_BrowserMemory(benchmark::State& state) {
  WriteFolderOnce();
  Game game;
  for (auto _ : state) {
    const size_t before = ResidentBytes();
    game.OpenBrowser();
    const size_t growth = ResidentBytes() - before;
    const size_t pixels = PixelBytes();
    g_memoryRatio = static_cast<double>(growth) / static_cast<double>(pixels);
    state.counters["growth_MB"] = static_cast<double>(growth) / 1e6;
    state.counters["pixels_MB"] = static_cast<double>(pixels) / 1e6;
    game.CloseBrowser();
  }
}
BENCHMARK(BM_BrowserMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

double g_open = 0.0;
double g_list = 0.0;
int64_t g_rounds = 0;

// The two take turns, so that the load of a shared machine weighs on both alike.
void BM_BrowserOpen(benchmark::State& state) {
  WriteFolderOnce();
  Game game;
  for (auto _ : state) {
    g_open += game.OpenBrowser();
    game.CloseBrowser();
    const double start = Now();
    LevelInventoryManager::LoadMySavedLevels();
    g_list += Now() - start;
    LevelInventoryManager::levelsData.clear();
    ++g_rounds;
  }
  state.counters["open_ms"] = g_open / static_cast<double>(g_rounds) * 1e3;
  state.counters["list_ms"] = g_list / static_cast<double>(g_rounds) * 1e3;
}
BENCHMARK(BM_BrowserOpen)->MinTime(10.0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lm

int main(int argc, char** argv) {
  lm::bench::RunBenchmarks(argc, argv);
  if (lm::g_rounds > 0) {
    const double open = lm::g_open / static_cast<double>(lm::g_rounds);
    const double list = lm::g_list / static_cast<double>(lm::g_rounds);
    std::printf("browser open on %d levels: %.1f ms to the first frame; their listing: %.1f ms\n",
                lm::kLevels, open * 1e3, list * 1e3);
    lm::bench::PrintFigure("browser-open-vs-list", open / list, "<= 1.3");
  }
  if (lm::g_memoryRatio >= 0.0)
    lm::bench::PrintFigure("browser-memory-vs-pixels", lm::g_memoryRatio, "<= 1.5");
  std::error_code ignored;
  std::filesystem::remove_all(lm::Root(), ignored);
  return 0;
}
