// The level scene: what a player waits for when a level opens, and what a frame of it costs.
//
// Building a level from its text (reading the text, making every piece from its template and
// the piece's first frame) is timed at 100 and at 10,000 pieces; the figure is the time per
// piece of the big level over that of the small one, which stays near 1 while nothing in the
// build grows with the level. Each level gets a new scene, as in the game, so the last level's
// pieces are freed with their scene (the unload bench times that), not inside the timed build. The
// frame of the scene, drawn into a 1280 x 720 picture in memory with the character playing, is
// timed at the same sizes.
//
// Opening the pause panel of a play at 1080 x 2400, as a phone shows it, for the first time in
// the scene (as a player does): the longest of the frames from the one whose tap opens it until
// it stands, against a steady frame of the same scene. The steady frame with the panel open
// (its see-through cover over the whole screen) is shown beside them.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "BenchSupport.h"
#include "LevelFixtures.h"
#include "content/Scenes.h"
#include "content/pieces/PieceIds.h"
#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"
#include "engine/object/ObjectStore.h"
#include "engine/sdl/SdlPlatform.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameText.h"
#include "levels/LevelText.h"
#include "levelscene/LevelManager.h"
#include "levelscene/UICtrl.h"

namespace lm {
namespace {

// `count` pieces row by row below a floor, of every kind but the special ones, with the start
// and the end on the floor's left end.
std::string LevelText(int count) {
  static constexpr PieceId kinds[] = {
      PieceId::GroundTop, PieceId::GroundFill, PieceId::Platform,     PieceId::StoneBlock,
      PieceId::Crate,     PieceId::BrickWall,  PieceId::Bush,         PieceId::Flowers,
      PieceId::Rock,      PieceId::Mushrooms,  PieceId::PlatformWide, PieceId::Signpost};
  return bench::RowsOfPieces(count, kinds);
}

EngineConfig Config() {
  EngineConfig config;
  config.dataDir = (std::filesystem::temp_directory_path() / "lm-bench-level-scene").string();
  config.echoLog = false;
  config.language = SystemLanguage::English;
  return config;
}

// The level scene, loaded and waited for, with the level text handed over.
void OpenScene(HeadlessDriver& driver, Engine& engine, std::string text, bool asPlay) {
  Global::loadLvlData = {"Bench", nullptr, std::nullopt, std::move(text)};
  Global::loadLvlAsPlay = asPlay;
  RegisterScenes();
  engine.LoadSceneNow("levelBase");
  driver.StepUntil([] { return Global::gameText && Global::gameText->textLoaded; }, 60);
  driver.Step(2);
}

void BM_LevelBuild(benchmark::State& state) {
  Engine engine(Config());
  HeadlessDriver driver(engine);
  const int count = static_cast<int>(state.range(0));
  const std::string text = LevelText(count);
  LevelManager* manager = nullptr;
  for (auto _ : state) {
    OpenScene(driver, engine, "[]", true);
    manager = FindObjectOfType<LevelManager>();
    Global::loadLvlData.sLvlData = text;
    const auto start = std::chrono::steady_clock::now();
    manager->BuildLevel();
    driver.Step();
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["pieces"] = static_cast<double>(manager->levelAssets.size());
}
BENCHMARK(BM_LevelBuild)
    ->Arg(100)
    ->Arg(10000)
    ->UseManualTime()
    ->Apply(bench::MedianOfFive)
    ->Unit(benchmark::kMicrosecond);

// One frame of play: the character standing on the floor, every camera drawn.
void BM_LevelFrame(benchmark::State& state) {
  SdlPlatform platform(SdlPlatform::Mode::Headless);
  Engine engine(Config());
  platform.Attach(engine, {1280, 720}, "bench");
  HeadlessDriver driver(engine);
  const bool asPlay = state.range(1) != 0;
  OpenScene(driver, engine, LevelText(static_cast<int>(state.range(0))), asPlay);
  for (auto _ : state)
    driver.Step();
  state.SetLabel(asPlay ? "play" : "edit");
}
BENCHMARK(BM_LevelFrame)
    ->Args({100, 1})
    ->Args({10000, 1})
    ->Args({10000, 0})
    ->Unit(benchmark::kMillisecond);

constexpr int kPanelLevelPieces = 1000;
constexpr int kPanelFrames = 6;

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Argument 1: the longest frame opening the panel; 0: the mean of as many steady frames; 2: the
// same with the panel open.
void BM_PausePanel(benchmark::State& state) {
  SdlPlatform platform(SdlPlatform::Mode::Headless);
  EngineConfig config = Config();
  config.mobile = true;
  Engine engine(config);
  platform.Attach(engine, {1080, 2400}, "bench");
  HeadlessDriver driver(engine);
  const bool open = state.range(0) == 1;
  const bool shown = state.range(0) == 2;
  const std::string text = LevelText(kPanelLevelPieces);
  for (auto _ : state) {
    OpenScene(driver, engine, text, true);
    driver.Step(10);  // the play settles: the character lands, every look has its copy
    UICtrl* ui = FindObjectOfType<UICtrl>();
    if (shown) {
      ui->OnBtnPause();
      driver.Step(10);
    }
    double longest = 0.0;
    double total = 0.0;
    for (int i = 0; i < kPanelFrames; ++i) {
      const auto start = std::chrono::steady_clock::now();
      if (open && i == 0) ui->OnBtnPause();  // as the tap's frame does
      driver.Step();
      const double frame = Seconds(start);
      longest = std::max(longest, frame);
      total += frame;
    }
    if (open && !ui->GetIsPaused()) state.SkipWithError("the pause panel did not open");
    state.SetIterationTime(open ? longest : total / kPanelFrames);
  }
  state.SetLabel(open    ? "longest frame opening the panel"
                 : shown ? "steady frame, panel open"
                         : "steady frame");
}
BENCHMARK(BM_PausePanel)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(3)
    ->UseManualTime()
    ->Apply(bench::MedianOfFive)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lm

int main(int argc, char** argv) {
  const auto reporter = lm::bench::RunBenchmarks(argc, argv);
  const double small = reporter.Nanos("BM_LevelBuild/100");
  const double big = reporter.Nanos("BM_LevelBuild/10000");
  if (small > 0 && big > 0) {
    std::printf("level build: %.2f us per piece at 100 pieces, %.2f us per piece at 10,000\n",
                small / 100.0 / 1000.0, big / 10000.0 / 1000.0);
    lm::bench::PrintFigure("level-build-per-piece-10k-vs-100", (big / 10000.0) / (small / 100.0),
                           "<= 1.2");
  }
  const double steady = reporter.Nanos("BM_PausePanel/0");
  const double opening = reporter.Nanos("BM_PausePanel/1");
  const double openSteady = reporter.Nanos("BM_PausePanel/2");
  if (openSteady > 0)
    std::printf("steady frame with the pause panel open: %.2f ms\n", openSteady / 1e6);
  if (steady > 0 && opening > 0) {
    std::printf(
        "pause panel at 1080x2400: steady frame %.2f ms, longest frame opening it %.2f ms\n",
        steady / 1e6, opening / 1e6);
    lm::bench::PrintFigure("dialog-open-vs-frame", opening / steady, "<= 2");
  }
  return 0;
}
