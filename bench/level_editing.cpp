// Editing a level: what the player waits for after each change.
//
// Taking a thumbnail (reading the level view back, scaling it to 512 x 256, encoding it as PNG
// and saving the level with it) is set against the floor of any thumbnail: encoding the same
// picture as PNG and writing those bytes to a file, flushed to the disk as the save is. The save
// at the end of a drag is timed in a level of 100 and of 10,000 pieces; the figure is the time
// per piece of the big level over the small one. The undo of a move in the big level is set
// against the move itself (the drag's step and its save). The frame in which a drag ends and
// saves a level of 50,000 pieces is set against an idle frame of it. The two sides of each
// figure are timed in turns in the same rounds.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "LevelFixtures.h"
#include "content/Scenes.h"
#include "content/pieces/PieceIds.h"
#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/physics/Collider.h"
#include "engine/render/Png.h"
#include "engine/sdl/SdlPlatform.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameText.h"
#include "levels/LevelText.h"
#include "levelscene/LevelCreateManager.h"
#include "levelscene/LevelManager.h"
#include "levelscene/ScreenshotCtrl.h"
#include "levelscene/ThumbnailCtrl.h"

namespace lm {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Sums of the timed sides of one figure over its rounds.
struct Totals {
  std::map<std::string, double> total;
  int rounds = 0;
  double Mean(const std::string& side) const { return total.at(side) / rounds; }
  void Report(benchmark::State& state) const {
    for (const auto& [side, seconds] : total)
      state.counters[side + "_us"] = seconds / rounds * 1e6;
  }
};
Totals g_thumbnail;
std::map<int, Totals> g_drag;  // by piece count

// `count` pieces row by row under a floor, with the start and the end on it.
std::string LevelText(int count) {
  static constexpr PieceId kinds[] = {PieceId::GroundTop,  PieceId::GroundFill, PieceId::Platform,
                                      PieceId::StoneBlock, PieceId::Crate,      PieceId::BrickWall,
                                      PieceId::Bush,       PieceId::Flowers,    PieceId::Rock};
  return bench::RowsOfPieces(count, kinds);
}

fs::path DataDir() {
  return fs::temp_directory_path() / "lm-bench-level-editing";
}

EngineConfig Config() {
  EngineConfig config;
  config.dataDir = DataDir().string();
  config.echoLog = false;
  config.language = SystemLanguage::English;
  config.screenWidth = 1920;
  config.screenHeight = 1080;
  return config;
}

// The level of `count` pieces opened for editing.
void OpenScene(HeadlessDriver& driver, Engine& engine, int count) {
  Global::loadLvlData = {"Bench", nullptr, std::nullopt, LevelText(count)};
  Global::loadLvlAsPlay = false;
  RegisterScenes();
  engine.LoadSceneNow("levelBase");
  driver.StepUntil([] { return Global::gameText && Global::gameText->textLoaded; }, 60);
  driver.Step(2);
}

// Notes the time when the level camera has drawn, before the capturer reads the screen, and
// again after it, when it took a picture.
class CaptureClock : public Component {
  LM_COMPONENT(CaptureClock, Component)

 public:
  bool isStop = false;
  Clock::time_point* started = nullptr;
  double* seconds = nullptr;

 protected:
  void OnPostRender(Camera& camera) override {
    (void)camera;
    if (!isStop) {
      *started = Clock::now();
    } else if (*started != Clock::time_point{}) {
      *seconds = std::chrono::duration<double>(Clock::now() - *started).count();
      *started = {};
    }
  }
};

void WritePlainly(const std::string& path, const std::vector<uint8_t>& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
  ::fsync(fd);
  ::close(fd);
}

void BM_Thumbnail(benchmark::State& state) {
  SdlPlatform platform(SdlPlatform::Mode::Headless);
  Engine engine(Config());
  platform.Attach(engine, {1920, 1080}, "bench");
  HeadlessDriver driver(engine);
  OpenScene(driver, engine, 100);
  ThumbnailCtrl* thumbnail = FindObjectOfType<ThumbnailCtrl>();
  // The capturer between two clocks on the level camera, which draws first.
  GameObject& camera = thumbnail->screenshotCtrl->gameObject();
  const Ref<Renderer> display = thumbnail->screenshotCtrl->screenShotDisplay;
  Destroy(thumbnail->screenshotCtrl.Get());
  driver.Step();
  Clock::time_point started{};
  double capture = 0.0;
  auto* start = camera.AddComponent<CaptureClock>();
  start->started = &started;
  auto* capturer = camera.AddComponent<ScreenshotCtrl>();
  capturer->thumbnailCtrl = thumbnail;
  capturer->screenShotDisplay = display;
  thumbnail->screenshotCtrl = capturer;
  auto* stop = camera.AddComponent<CaptureClock>();
  stop->isStop = true;
  stop->started = &started;
  stop->seconds = &capture;
  const std::string plain = (DataDir() / "plain.png").string();

  for (auto _ : state) {
    thumbnail->OnBtnScreenshot();
    driver.Step();
    const double use = Seconds([&] { thumbnail->OnBtnUseScreenshot(); });
    g_thumbnail.total["thumbnail"] += capture + use;
    g_thumbnail.total["of_which_capture"] += capture;
    const std::shared_ptr<Texture2D> picture = thumbnail->screenshotCtrl->GetScreenshot();
    g_thumbnail.total["encode_write"] +=
        Seconds([&] { WritePlainly(plain, EncodeToPNG(*picture)); });
    ++g_thumbnail.rounds;
  }
  g_thumbnail.Report(state);
}
BENCHMARK(BM_Thumbnail)->MinTime(5.0)->Unit(benchmark::kMillisecond);

// For scale: the bilinear resize of a capture from a 1920 x 1080 screen alone.
void BM_ScaleBilinear(benchmark::State& state) {
  Texture2D source(720, 360);
  for (size_t i = 0; i < source.mutablePixels().size(); ++i) {
    const auto v = static_cast<uint8_t>(i * 7);
    source.mutablePixels()[i] = {v, static_cast<uint8_t>(v ^ 0x5a), 200, 255};
  }
  for (auto _ : state) {
    Texture2D picture = source;
    picture.ScaleBilinear(512, 256);
    benchmark::DoNotOptimize(picture.pixels().data());
  }
}
BENCHMARK(BM_ScaleBilinear)->Unit(benchmark::kMicrosecond);

// A piece of the big rows, dragged one cell up and back: its drag's end (which saves), and
// the undo of the move.
void BM_DragAndUndo(benchmark::State& state) {
  Engine engine(Config());
  HeadlessDriver driver(engine);
  const int count = static_cast<int>(state.range(0));
  OpenScene(driver, engine, count);
  LevelManager* manager = FindObjectOfType<LevelManager>();
  LevelCreateManager* editor = manager->lvlCreateMngr.Get();
  // A square piece half way down the list.
  LevelAsset* piece = nullptr;
  for (size_t i = manager->levelAssets.size() / 2; piece == nullptr; ++i) {
    if (manager->levelAssets[i]->assetId == static_cast<int32_t>(PieceId::Crate))
      piece = manager->levelAssets[i].Get();
  }
  // The pointer held in the middle of the view, over the free cell above the piece.
  const glm::vec3 above = piece->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
  editor->placementCamera->transform().SetPosition({above.x, above.y, -10.0f});
  engine.input().QueuePointerMove({960.0f, 540.0f});
  engine.input().QueueMouseButton(0, true);
  driver.Step();

  Totals& totals = g_drag[count];
  for (auto _ : state) {
    totals.total["drag_step"] += Seconds([&] { editor->EditAsset(piece); });
    totals.total["drag_save"] += Seconds([&] { editor->OnDragAssetDone(); });
    totals.total["undo"] += Seconds([&] { editor->Undo(); });
    ++totals.rounds;
  }
  if (piece->transform().position() == above) state.SkipWithError("the undo left the piece");
  totals.Report(state);
}
BENCHMARK(BM_DragAndUndo)->Arg(100)->Arg(10000)->MinTime(3.0)->Unit(benchmark::kMillisecond);

// The frames of a level of 50,000 pieces in the editor: an idle one, and the one in which a
// drag of a piece one cell up ends and the level is saved. Between rounds the save is let
// finish and undone, as a player's pace would, so every timed frame starts with the writer idle.
std::vector<double> g_idleFrames;
std::vector<double> g_saveFrames;

void BM_SaveFrame(benchmark::State& state) {
  Engine engine(Config());
  HeadlessDriver driver(engine);
  OpenScene(driver, engine, 50000);
  LevelManager* manager = FindObjectOfType<LevelManager>();
  LevelCreateManager* editor = manager->lvlCreateMngr.Get();
  // A piece half way down the list with a free cell above it.
  LevelAsset* piece = nullptr;
  glm::vec3 above{0.0f};
  for (size_t i = manager->levelAssets.size() / 2; piece == nullptr; ++i) {
    LevelAsset& candidate = *manager->levelAssets[i];
    above = candidate.transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
    if (editor->IsCellFree(candidate, glm::vec2(above), candidate.colliderObj.Get()))
      piece = &candidate;
  }
  // The view on the piece; the drag goes from its screen point to the one of the cell above.
  Camera& camera = *editor->placementCamera;
  camera.transform().SetPosition({above.x, above.y, -10.0f});
  driver.Step();
  const glm::vec2 onPiece(camera.WorldToScreenPoint(piece->transform().position()));
  const glm::vec2 onAbove(camera.WorldToScreenPoint(above));

  for (auto _ : state) {
    editor->FinishSaves();
    g_idleFrames.push_back(Seconds([&] { driver.Step(); }));
    engine.input().QueuePointerMove(onPiece);
    engine.input().QueueMouseButton(0, true);
    driver.Step();
    engine.input().QueuePointerMove(onAbove);
    driver.Step();
    if (piece->transform().position() != above) state.SkipWithError("the piece did not move");
    engine.input().QueueMouseButton(0, false);
    g_saveFrames.push_back(Seconds([&] { driver.Step(); }));
    if (editor->history().undoCount() == 0) state.SkipWithError("the drag was not saved");
    editor->Undo();
    editor->FinishSaves();
  }
}
BENCHMARK(BM_SaveFrame)->Iterations(40)->Unit(benchmark::kMillisecond);

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

}  // namespace
}  // namespace lm

int main(int argc, char** argv) {
  std::filesystem::create_directories(lm::DataDir());
  lm::bench::RunBenchmarks(argc, argv);
  using lm::bench::PrintFigure;
  if (lm::g_thumbnail.rounds > 0) {
    std::printf("thumbnail: %.2f ms, PNG encode and flushed write of the picture: %.2f ms\n",
                lm::g_thumbnail.Mean("thumbnail") * 1e3,
                lm::g_thumbnail.Mean("encode_write") * 1e3);
    PrintFigure("thumbnail-vs-encode",
                lm::g_thumbnail.Mean("thumbnail") / lm::g_thumbnail.Mean("encode_write"), "<= 1.5");
  }
  if (lm::g_drag.contains(100) && lm::g_drag.contains(10000)) {
    const lm::Totals& small = lm::g_drag.at(100);
    const lm::Totals& big = lm::g_drag.at(10000);
    std::printf("save after a drag: %.3f ms at 100 pieces, %.3f ms at 10,000\n",
                small.Mean("drag_save") * 1e3, big.Mean("drag_save") * 1e3);
    PrintFigure("edit-save-10k-vs-100",
                (big.Mean("drag_save") / 10000.0) / (small.Mean("drag_save") / 100.0), "<= 1.2");
    const double move = big.Mean("drag_step") + big.Mean("drag_save");
    std::printf("at 10,000 pieces: move %.3f ms, its undo %.3f ms\n", move * 1e3,
                big.Mean("undo") * 1e3);
    PrintFigure("undo-vs-edit", big.Mean("undo") / move, "<= 1.2");
  }
  if (!lm::g_saveFrames.empty()) {
    const double idle = lm::Median(lm::g_idleFrames);
    const double save = lm::Median(lm::g_saveFrames);
    std::printf("at 50,000 pieces: idle frame %.3f ms, frame that saves %.3f ms (medians)\n",
                idle * 1e3, save * 1e3);
    PrintFigure("save-frame-50k-vs-idle", save / idle, "<= 1.5");
  }
  return 0;
}
