// The frame of a level as the level grows. Every piece has a sprite and a box collider, as the
// game's pieces have, and one camera shows the same screenful of 300 pieces in every run; the
// rest of the level lies off screen. A frame should cost what the screen shows, not what the
// level holds: the runs differ only in the pieces off screen (100, 10,000 or 100,000 of them).
// A second set of runs makes every fourth piece an animated one (four frames going round eight
// times a second), on screen and off, in levels of 1,000 and of 50,000 pieces.
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "BenchPictures.h"
#include "BenchSupport.h"
#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/RenderSystem.h"
#include "engine/sdl/SurfaceTarget.h"

namespace lm {
namespace {

// 20 x 15 pieces of one unit under a camera 15 units high: 48 pixels a unit at 1280 x 720, the
// size the pictures are made at. The view reaches 13.3 units either side of its centre.
constexpr int kScreenColumns = 20;
constexpr int kScreenRows = 15;
constexpr int kPixelsPerUnit = 48;
// Off-screen pieces start this far to the right of the screenful.
constexpr float kOffScreenStart = 40.0f;

std::vector<std::shared_ptr<Sprite>> PieceSprites() {
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (const Color32 fill : {Color32{150, 100, 55, 255}, Color32{90, 180, 70, 255},
                             Color32{160, 165, 180, 255}, Color32{210, 130, 60, 255}}) {
    sprites.push_back(Sprite::Create(bench::RoundedBox(kPixelsPerUnit, kPixelsPerUnit, fill),
                                     static_cast<float>(kPixelsPerUnit)));
  }
  return sprites;
}

// Every fourth piece of an animated level runs through all the sprites.
constexpr int kAnimatedEvery = 4;

void Piece(float x, float y, const std::vector<std::shared_ptr<Sprite>>& sprites, int index,
           bool animated) {
  GameObject* o = CreateGameObject("piece");
  o->transform().SetPosition({x, y, 0.0f});
  o->AddComponent<SpriteRenderer>()->sprite = sprites[static_cast<size_t>(index) % sprites.size()];
  o->AddComponent<BoxCollider>();
  if (animated && index % kAnimatedEvery == 0)
    o->AddComponent<Animator>()->AddState({"Turn", sprites, 1.0f / 32.0f, 0.0f, true, {}});
}

// `offScreen` pieces besides the screenful, every fourth animated when `animated`.
void RunLevelFrame(benchmark::State& state, int offScreen, bool animated) {
  EngineConfig config;
  config.dataDir = (std::filesystem::temp_directory_path() / "lm-bench-level-frame").string();
  config.echoLog = false;
  Engine engine(config);
  engine.AddSystem<RenderSystem>(std::make_unique<SurfaceTarget>(glm::ivec2(1280, 720)));
  const auto sprites = PieceSprites();
  {
    SpawnBatch batch;
    GameObject* cam = CreateGameObject("camera");
    cam->transform().SetPosition({kScreenColumns * 0.5f, kScreenRows * 0.5f, -10.0f});
    cam->AddComponent<Camera>()->orthographicSize = kScreenRows * 0.5f;
    int made = 0;
    for (int y = 0; y < kScreenRows; ++y) {
      for (int x = 0; x < kScreenColumns; ++x)
        Piece(x + 0.5f, y + 0.5f, sprites, made++, animated);
    }
    // The rest of the level in a block of its own, as wide as it is high.
    const int columns = static_cast<int>(std::ceil(std::sqrt(offScreen)));
    for (int i = 0; i < offScreen; ++i) {
      Piece(kOffScreenStart + static_cast<float>(i % columns) + 0.5f,
            static_cast<float>(i / columns) + 0.5f, sprites, made++, animated);
    }
  }
  HeadlessDriver driver(engine);
  driver.Step(2);  // Start hooks, first uploads
  for (auto _ : state)
    driver.Step();
  state.counters["pieces"] = static_cast<double>(kScreenColumns * kScreenRows + offScreen);
}

void BM_LevelFrame(benchmark::State& state) {
  RunLevelFrame(state, static_cast<int>(state.range(0)), false);
}
// Five runs each, told by their median: other work on the machine disturbs single runs.
BENCHMARK(BM_LevelFrame)
    ->Arg(100)
    ->Arg(10000)
    ->Arg(100000)
    ->Apply(bench::MedianOfFive)
    ->Unit(benchmark::kMillisecond);

// The argument is the level's size, the screenful included.
void BM_AnimatedLevelFrame(benchmark::State& state) {
  RunLevelFrame(state, static_cast<int>(state.range(0)) - kScreenColumns * kScreenRows, true);
}
BENCHMARK(BM_AnimatedLevelFrame)
    ->Arg(1000)
    ->Arg(50000)
    ->Apply(bench::MedianOfFive)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lm

int main(int argc, char** argv) {
  const auto reporter = lm::bench::RunBenchmarksInterleaved(argc, argv);
  const double small = reporter.Nanos("BM_LevelFrame/100");
  const double tenThousand = reporter.Nanos("BM_LevelFrame/10000");
  const double hundredThousand = reporter.Nanos("BM_LevelFrame/100000");
  if (small > 0) {
    std::printf("level frame with 100 pieces off screen: %.3f ms\n", small / 1e6);
    if (tenThousand > 0)
      lm::bench::PrintFigure("level-frame-10k-vs-100", tenThousand / small, "<= 1.2");
    if (hundredThousand > 0)
      lm::bench::PrintFigure("level-frame-100k-vs-100", hundredThousand / small, "<= 1.5");
  }
  const double animatedSmall = reporter.Nanos("BM_AnimatedLevelFrame/1000");
  const double animatedBig = reporter.Nanos("BM_AnimatedLevelFrame/50000");
  if (animatedSmall > 0 && animatedBig > 0) {
    std::printf("animated level frame: %.3f ms at 1,000 pieces, %.3f ms at 50,000\n",
                animatedSmall / 1e6, animatedBig / 1e6);
    lm::bench::PrintFigure("level-frame-animated-50k-vs-1k", animatedBig / animatedSmall, "<= 1.2");
  }
  return 0;
}
