// Unloading a scene whose objects each run a routine, as the game's animated pieces do (each
// also has a sprite and a box collider). What the player waits for between two scenes should
// grow with the scene's objects, no faster: the time per object is set against a scene ten times
// smaller.
#include <chrono>
#include <filesystem>

#include "BenchSupport.h"
#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/object/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routines/Routine.h"

namespace lm {
namespace {

class Bobbing : public Component {
  LM_COMPONENT(Bobbing, Component)

 protected:
  void Start() override { StartCoroutine(Bob()); }

 private:
  Routine Bob() {
    for (;;)
      co_await WaitForSeconds(0.5f);
  }
};

int g_pieces = 0;

void BuildPieces() {
  for (int i = 0; i < g_pieces; ++i) {
    GameObject* o = CreateGameObject("piece");
    o->transform().SetPosition({static_cast<float>(i % 100), static_cast<float>(i / 100), 0.0f});
    o->AddComponent<SpriteRenderer>();
    o->AddComponent<BoxCollider>();
    o->AddComponent<Bobbing>();
  }
}

void BM_UnloadScene(benchmark::State& state) {
  EngineConfig config;
  config.dataDir = (std::filesystem::temp_directory_path() / "lm-bench-unload").string();
  config.echoLog = false;
  Engine engine(config);
  SceneManager::Register("bench pieces", &BuildPieces);
  SceneManager::Register("bench empty", [] {});
  g_pieces = static_cast<int>(state.range(0));
  HeadlessDriver driver(engine);
  for (auto _ : state) {
    engine.LoadSceneNow("bench pieces");
    driver.Step();  // Start hooks: the routines begin
    // Only the unload is timed, by hand: pausing the benchmark's own clock costs more than the
    // difference looked for.
    const auto start = std::chrono::steady_clock::now();
    engine.LoadSceneNow("bench empty");
    driver.Step();  // the stopped routines are freed at the end of a frame
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["ns_per_object"] = benchmark::Counter(
      static_cast<double>(g_pieces),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UnloadScene)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Apply(bench::MedianOfFive)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lm

int main(int argc, char** argv) {
  const auto reporter = lm::bench::RunBenchmarksInterleaved(argc, argv);
  const double small = reporter.Nanos("BM_UnloadScene/1000");
  const double large = reporter.Nanos("BM_UnloadScene/10000");
  if (small > 0 && large > 0) {
    std::printf("unload per object: %.0f ns at 1,000 objects, %.0f ns at 10,000\n", small / 1000.0,
                large / 10000.0);
    lm::bench::PrintFigure("unload-per-object-10k-vs-1k", (large / 10000.0) / (small / 1000.0),
                           "<= 1.2");
  }
  return 0;
}
