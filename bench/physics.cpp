// The cost of the character's probe rays as levels grow, and of the character's whole update.
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorTransition.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "play/Character.h"
#include "play/TriggerDetector.h"

namespace lm {
namespace {

// A screen-sized stretch of level: a row of ground, two walls and three floating platforms,
// all unit pieces.
constexpr int kChunkWidth = 40;
constexpr int kFloorHeight = 16;

struct Level {
  int chunksPerRow = 1;
  int fullChunks = 1;  // the chunks with all their pieces, where the character goes
};

class BenchEngine {
 public:
  BenchEngine() {
    EngineConfig config;
    config.dataDir = (std::filesystem::temp_directory_path() / "lm-bench-physics").string();
    config.echoLog = false;
    engine_ = std::make_unique<Engine>(config);
    driver_ = std::make_unique<HeadlessDriver>(*engine_);
  }
  HeadlessDriver& driver() { return *driver_; }

 private:
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<HeadlessDriver> driver_;
};

void Piece(int x, int y) {
  GameObject* o = CreateGameObject("piece");
  o->SetTag("Ground");
  o->transform().SetPosition({static_cast<float>(x), static_cast<float>(y), 0.0f});
  o->AddComponent<BoxCollider>();
}

// `count` pieces in chunks laid out in floors, about as many floors as chunks on a floor.
Level BuildLevel(int count) {
  std::vector<glm::ivec2> chunk;
  for (int i = 0; i < kChunkWidth; ++i)
    chunk.emplace_back(i, 0);
  for (int i = 1; i <= 6; ++i) {
    chunk.emplace_back(10, i);
    chunk.emplace_back(30, i);
  }
  for (int i = 0; i < 5; ++i) {
    chunk.emplace_back(14 + i, 4);
    chunk.emplace_back(20 + i, 7);
    chunk.emplace_back(33 + i, 10);
  }
  const int chunks = (count + static_cast<int>(chunk.size()) - 1) / static_cast<int>(chunk.size());
  Level level;
  level.chunksPerRow = std::max(1, static_cast<int>(std::ceil(std::sqrt(chunks))));
  level.fullChunks = std::max(1, count / static_cast<int>(chunk.size()));
  SpawnBatch batch;
  for (int made = 0, c = 0; made < count; ++c) {
    const glm::ivec2 origin((c % level.chunksPerRow) * kChunkWidth,
                            (c / level.chunksPerRow) * kFloorHeight);
    for (size_t i = 0; i < chunk.size() && made < count; ++i, ++made)
      Piece(origin.x + chunk[i].x, origin.y + chunk[i].y);
  }
  return level;
}

struct Probe {
  glm::vec3 origin, direction;
};

// The twelve probes of a character whose feet are at `feet`.
std::array<Probe, 12> ProbesAt(glm::vec2 feet) {
  std::array<Probe, 12> probes;
  size_t i = 0;
  for (const float dx : {-0.45f, 0.0f, 0.45f}) {
    probes[i++] = {{feet.x + dx, feet.y + 0.5f, 0.0f}, {0, -1, 0}};
    probes[i++] = {{feet.x + dx, feet.y + 2.0f, 0.0f}, {0, 1, 0}};
  }
  for (const float dy : {0.05f, 1.25f, 2.45f}) {
    probes[i++] = {{feet.x, feet.y + dy, 0.0f}, {-1, 0, 0}};
    probes[i++] = {{feet.x, feet.y + dy, 0.0f}, {1, 0, 0}};
  }
  return probes;
}

// Where a character probes, frame after frame: runs of `runFrames` frames at 10 units per
// second, each in a chunk picked at random anywhere in the level, on the ground or in the air
// among the walls and platforms. A run stays in its chunk (it goes on at the chunk's other end),
// so that small levels and large ones offer the same scenery.
class Runs {
 public:
  Runs(const Level& level, int runFrames) : level_(level), runFrames_(runFrames) { NewRun(); }
  const std::array<Probe, 12>& probes() const { return probes_; }
  void NextFrame() {
    if (++frame_ % runFrames_ == 0) {
      NewRun();
    } else {
      along_ = std::fmod(along_ + direction_ / 6.0f + kChunkWidth, kChunkWidth);
      probes_ = ProbesAt(chunk_ + glm::vec2(along_, height_));
    }
  }

 private:
  void NewRun() {
    std::uniform_int_distribution<int> pick(0, level_.fullChunks - 1);
    std::uniform_real_distribution<float> along(0.0f, kChunkWidth);
    std::uniform_real_distribution<float> up(0.5f, 12.0f);
    const int c = pick(rng_);
    chunk_ = glm::vec2(static_cast<float>((c % level_.chunksPerRow) * kChunkWidth),
                       static_cast<float>((c / level_.chunksPerRow) * kFloorHeight));
    along_ = along(rng_);
    height_ = ++run_ % 2 == 0 ? 0.5f : up(rng_);
    direction_ = rng_() % 2 == 0 ? 1.0f : -1.0f;
    probes_ = ProbesAt(chunk_ + glm::vec2(along_, height_));
  }

  Level level_;
  int runFrames_;
  int frame_ = 0;
  int run_ = 0;
  std::mt19937 rng_{1};
  glm::vec2 chunk_{0.0f};
  float along_ = 0.0f;
  float height_ = 0.0f;
  float direction_ = 1.0f;
  std::array<Probe, 12> probes_;
};

// One probe ray per iteration, the twelve of a frame in turn.
void ProbeRays(benchmark::State& state, int runFrames) {
  BenchEngine engine;
  const int count = static_cast<int>(state.range(0));
  const Level level = BuildLevel(count);
  Runs runs(level, runFrames);
  size_t next = 0;
  int hits = 0;
  for (auto _ : state) {
    const Probe& p = runs.probes()[next];
    if (++next == 12) {
      next = 0;
      runs.NextFrame();
    }
    RaycastHit hit;
    hits += Physics::Raycast(p.origin, p.direction, 2.5f, Physics::kAllLayers, hit) ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_share"] =
      benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}

// A character running for a second at a time, each time somewhere else in the level.
void BM_ProbeRay(benchmark::State& state) {
  ProbeRays(state, 60);
}
// Five runs each, told by their median: other work on the machine disturbs single runs.
BENCHMARK(BM_ProbeRay)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Apply(bench::MedianOfFive);

// Every frame somewhere else: no frame finds the level in the caches that the last one used.
void BM_ProbeRayScattered(benchmark::State& state) {
  ProbeRays(state, 1);
}
BENCHMARK(BM_ProbeRayScattered)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Apply(bench::MedianOfFive);

// The obvious alternative: every collider tested in turn.
void BM_ProbeRayEveryCollider(benchmark::State& state) {
  BenchEngine engine;
  const int count = static_cast<int>(state.range(0));
  const Level level = BuildLevel(count);
  Runs runs(level, 60);
  const std::vector<BoxCollider*> boxes = FindObjectsOfType<BoxCollider>();
  size_t next = 0;
  for (auto _ : state) {
    const Probe& p = runs.probes()[next];
    if (++next == 12) {
      next = 0;
      runs.NextFrame();
    }
    RaycastHit nearest{nullptr, 2.5f, {}};
    for (BoxCollider* b : boxes) {
      RaycastHit hit;
      if (b->Raycast({p.origin, p.direction}, hit, nearest.distance)) nearest = hit;
    }
    benchmark::DoNotOptimize(nearest);
  }
}
BENCHMARK(BM_ProbeRayEveryCollider)->Arg(1000)->Arg(10000);

// Opens the character's per-frame update to the benchmark.
class BenchCharacter : public Character {
 public:
  using Character::Update;
};

// A character rigged as in play (animator, dust, trigger sensor, follow camera) that runs to
// and fro over a level of 10,000 pieces, jumping when it is stopped.
void BM_CharacterUpdate(benchmark::State& state) {
  BenchEngine engine;
  const Level level = BuildLevel(static_cast<int>(state.range(0)));
  GameObject* cam = CreateGameObject("follow camera");
  cam->transform().SetPosition({60, 5, -10});
  GameObject* root = CreateGameObject("character");
  root->transform().SetPosition({60, 0.5f, 0});
  auto* hero = root->AddComponent<BenchCharacter>();
  GameObject* visual = CreateGameObject("visual", &root->transform());
  visual->AddComponent<SpriteRenderer>();
  auto* animator = visual->AddComponent<Animator>();
  for (const char* s : {"Idle", "Run", "Jump", "Fall", "WallSlide"})
    animator->AddState({s, {}, 0.1f, 0.5f, true, {}});
  animator->AddTransition({"", "Run", {{"isRunning", true}}});
  GameObject* sensor = CreateGameObject("sensor", &root->transform());
  auto* box = sensor->AddComponent<BoxCollider>();
  box->SetIsTrigger(true);
  box->SetCenter({0, 1.25f, 0});
  box->SetSize({1, 2.5f, 1});
  sensor->AddComponent<TriggerDetector>()->charParent = hero;
  hero->moveSRT = &root->transform();
  hero->scaleObj = &visual->transform();
  hero->animCtrl = animator;
  hero->followCam = cam->AddComponent<Camera>();
  hero->accelBrakeParticle =
      CreateGameObject("dust", &root->transform())->AddComponent<ParticleSystem>();
  const float right = static_cast<float>(level.chunksPerRow * kChunkWidth);
  hero->SetCamMinMax({glm::vec2(0, 0), glm::vec2(right, 100)});
  hero->SetMovementActiveState(true);
  engine.driver().Step();  // the frame time of a 60 fps frame
  float direction = 1.0f;
  int frame = 0;
  int jumpFrames = 0;
  for (auto _ : state) {
    if (++frame % 600 == 0) direction = -direction;
    if (jumpFrames == 0 && hero->GetIsOnGround() && std::abs(hero->GetVelocityX()) < 0.01f)
      jumpFrames = 12;
    hero->UpdateXAxisInput(direction);
    hero->OnJumpInput(jumpFrames > 0);
    jumpFrames = std::max(jumpFrames - 1, 0);
    hero->Update();
  }
}
BENCHMARK(BM_CharacterUpdate)->Arg(10000)->Apply(bench::MedianOfFive);

}  // namespace
}  // namespace lm

int main(int argc, char** argv) {
  const auto reporter = lm::bench::RunBenchmarksInterleaved(argc, argv);
  const double smallest = reporter.Nanos("BM_ProbeRay/100");
  const double largest = reporter.Nanos("BM_ProbeRay/100000");
  const double tenThousand = reporter.Nanos("BM_ProbeRay/10000");
  if (smallest > 0 && largest > 0)
    lm::bench::PrintFigure("probe-ray-growth", largest / smallest, "<= 1.5");
  if (tenThousand > 0) lm::bench::PrintFigure("probe-ray-10k-ns", tenThousand, "<= 1000");
  const double update = reporter.Nanos("BM_CharacterUpdate/10000");
  if (update > 0) lm::bench::PrintFigure("character-update-ns", update, "<= 12000");
  return 0;
}
