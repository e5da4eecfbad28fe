// Frame overhead of the engine itself: objects with an updating component and a waiting routine.
#include <filesystem>

#include "BenchSupport.h"
#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/routines/Routine.h"

namespace lm {
namespace {

class Ticker : public Component {
  LM_COMPONENT(Ticker, Component)

 public:
  float elapsed = 0.0f;
  Routine Idle() {
    for (;;)
      co_await WaitForSeconds(3600.0f);
  }

 protected:
  void Update() override { elapsed += Time::deltaTime(); }
};

void BM_Frame(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "lm-bench-engine";
  EngineConfig config;
  config.dataDir = dir.string();
  config.echoLog = false;
  Engine engine(config);
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto* t = CreateGameObject("ticker")->AddComponent<Ticker>();
    t->StartCoroutine(t->Idle());
  }
  HeadlessDriver driver(engine);
  driver.Step();  // Start hooks
  for (auto _ : state)
    driver.Step();
  state.counters["ns_per_object"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lm

int main(int argc, char** argv) {
  const auto reporter = lm::bench::RunBenchmarks(argc, argv);
  const double frame = reporter.Nanos("BM_Frame/10000");
  if (frame > 0) lm::bench::PrintFigure("engine-frame-ns-per-object", frame / 10000.0, "<= 100");
  return 0;
}
