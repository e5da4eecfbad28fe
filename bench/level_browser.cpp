// Opening the level browser on 200 saved levels with thumbnails: the time from the request to
// load the main menu to its first frame shown, against the level store's listing of the same
// folder alone; and the growth of resident memory while the browser is open, against the pixels
// of all its thumbnails decoded. Then the browser on 1,000 levels against 20, each in a process
// of its own: the peak of resident memory while the grid is scrolled to its end and back, and a
// scroll frame.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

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
#include "engine/render/Png.h"
#include "engine/render/Texture2D.h"
#include "engine/sdl/SdlPlatform.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameText.h"
#include "framework/ui/ScrollZone.h"
#include "levels/LevelInventoryManager.h"
#include "menus/ScreenPlay.h"

namespace lm {
namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 200;

// The folders of the run: the parent's id names them, so that its children find them.
fs::path g_root;

const fs::path& Root() {
  if (g_root.empty())
    g_root = fs::temp_directory_path() / ("lm-bench-browser-" + std::to_string(getpid()));
  return g_root;
}

fs::path RootOf(int levels) {
  return Root().string() + "-" + std::to_string(levels);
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

// Exits non-zero when the child failed; `out` is what it printed.
std::string RunChild(const std::vector<std::string>& args) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe");
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    std::vector<char*> argv;
    std::string self = "/proc/self/exe";
    argv.push_back(self.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipeEnds[1]);
  std::string out;
  char buffer[256];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    out.append(buffer, static_cast<size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("a child run failed: " + args.front());
  return out;
}

// A field of /proc/self/status in bytes ("VmHWM", "VmRSS").
size_t StatusBytes(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field, 0) == 0 && line[std::strlen(field)] == ':')
      return std::strtoull(line.c_str() + std::strlen(field) + 1, nullptr, 10) * 1024;
  }
  return 0;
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
  explicit Game(fs::path root = Root(), int levels = kLevels)
      : levels_(levels), engine_(Config(root)), driver_(engine_) {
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
    if (browser == nullptr || browser->levelCount() != static_cast<size_t>(levels_))
      throw std::runtime_error("the browser did not open on every level");
    return seconds;
  }
  void CloseBrowser() {
    SceneManager::LoadScene("idle");
    driver_.Step(2);
    LevelInventoryManager::levelsData.clear();
  }

  HeadlessDriver& driver() { return driver_; }

 private:
  static EngineConfig Config(const fs::path& root) {
    EngineConfig config;
    config.dataDir = root.string();
    config.echoLog = false;
    return config;
  }

  int levels_;
  SdlPlatform platform_{SdlPlatform::Mode::Headless};
  Engine engine_;
  HeadlessDriver driver_;
};

// The pixels of every listed thumbnail decoded at its own size.
size_t PixelBytes() {
  size_t bytes = 0;
  for (const LevelData& level : LevelInventoryManager::levelsData) {
    const std::shared_ptr<Texture2D> picture =
        LevelInventoryManager::GetLevelData(level.sName.value_or("")).texThumb;
    if (picture) bytes += picture->pixels().size() * sizeof(Color32);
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

// The browser in a child process of its own, on the folder of `levels` levels.
constexpr int kFewLevels = 20;
constexpr int kManyLevels = 1000;

ScreenPlay& OpenedBrowser(Game& game) {
  game.OpenBrowser();
  ScreenPlay* browser = FindObjectOfType<ScreenPlay>();
  // The thumbnails of the first screens, decoded before anything is measured.
  game.driver().StepUntil([&] { return browser->thumbnailsPending() == 0; }, 600);
  return *browser;
}

// Drags the grid a unit a frame (a steady drag, slow enough for the thumbnails to be decoded as
// rows come) to its end and back, letting the thumbnails decode at each end.
void ChildMemory(int levels) {
  Game game(RootOf(levels), levels);
  const size_t before = StatusBytes("VmRSS");
  // From here VmHWM counts the peak anew (Linux: 5 resets it to the resident size now).
  std::ofstream("/proc/self/clear_refs") << "5";
  ScreenPlay& browser = OpenedBrowser(game);
  ScrollZone& zone = *browser.scrollZoneLevels;
  const auto rest = [&] {
    game.driver().StepUntil([&] { return browser.thumbnailsPending() == 0; }, 600);
  };
  const float end = zone.scrollableDistance.y;
  for (float y = 0.0f; y <= end; y += 1.0f) {
    zone.SetAtPos({0.0f, y});
    game.driver().Step();
  }
  rest();
  for (float y = end; y >= 0.0f; y -= 1.0f) {
    zone.SetAtPos({0.0f, y});
    game.driver().Step();
  }
  rest();
  std::printf("%zu\n", StatusBytes("VmHWM") - before);
}

// The median frame, in nanoseconds, of scrolling to and fro over the first rows.
void ChildScroll(int levels) {
  Game game(RootOf(levels), levels);
  ScreenPlay& browser = OpenedBrowser(game);
  ScrollZone& zone = *browser.scrollZoneLevels;
  const float reach = std::min(2.0f * ScreenPlay::kRowStep, zone.scrollableDistance.y);
  std::vector<double> frames;
  float y = 0.0f;
  float step = 0.37f;
  for (int i = 0; i < 600; ++i) {
    if (y + step > reach || y + step < 0.0f) step = -step;
    y += step;
    zone.SetAtPos({0.0f, y});
    const double start = Now();
    game.driver().Step();
    frames.push_back(Now() - start);
  }
  std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
  std::printf("%.0f\n", frames[frames.size() / 2] * 1e9);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Few and many take turns, three times each, so that the load of a shared machine weighs on both.
void BrowserOnManyAgainstFew() {
  for (const int levels : {kFewLevels, kManyLevels})
    RunChild({"--write-levels", std::to_string(levels), Root().string()});
  std::vector<double> memory[2];
  std::vector<double> scroll[2];
  for (int round = 0; round < 3; ++round) {
    for (int side = 0; side < 2; ++side) {
      const std::string levels = std::to_string(side == 0 ? kFewLevels : kManyLevels);
      memory[side].push_back(std::stod(RunChild({"--memory", levels, Root().string()})));
      scroll[side].push_back(std::stod(RunChild({"--scroll", levels, Root().string()})));
    }
  }
  const double fewMemory = Median(memory[0]);
  const double manyMemory = Median(memory[1]);
  const double fewFrame = Median(scroll[0]);
  const double manyFrame = Median(scroll[1]);
  std::printf("browser peak memory growth: %.1f MB on %d levels, %.1f MB on %d\n", fewMemory / 1e6,
              kFewLevels, manyMemory / 1e6, kManyLevels);
  std::printf("browser scroll frame: %.3f ms on %d levels, %.3f ms on %d\n", fewFrame / 1e6,
              kFewLevels, manyFrame / 1e6, kManyLevels);
  bench::PrintFigure("browser-memory-1000-vs-20", manyMemory / fewMemory, "<= 1.5");
  bench::PrintFigure("browser-scroll-1000-vs-20", manyFrame / fewFrame, "<= 1.2");
}

// A child run: `--write-levels N ROOT`, `--memory N ROOT` or `--scroll N ROOT`.
bool RunAsChild(int argc, char** argv) {
  if (argc != 4) return false;
  const std::string mode = argv[1];
  if (mode != "--write-levels" && mode != "--memory" && mode != "--scroll") return false;
  const int levels = std::atoi(argv[2]);
  g_root = argv[3];
  if (mode == "--write-levels") {
    fs::remove_all(RootOf(levels));
    bench::WriteLevels(RootOf(levels), levels);
  } else if (mode == "--memory") {
    ChildMemory(levels);
  } else {
    ChildScroll(levels);
  }
  return true;
}

}  // namespace
}  // namespace lm

int main(int argc, char** argv) {
  if (lm::RunAsChild(argc, argv)) return 0;
  lm::BrowserOnManyAgainstFew();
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
  for (const int levels : {lm::kFewLevels, lm::kManyLevels})
    std::filesystem::remove_all(lm::RootOf(levels), ignored);
  return 0;
}
