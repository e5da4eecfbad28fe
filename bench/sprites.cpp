// Sprites drawn per frame into the software surface at 1280x720: what a screen can afford.
// The floor is SDL's own copy of the same quads on the same renderer, without the engine.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <random>

#include "BenchSupport.h"
#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/RenderSystem.h"
#include "engine/sdl/SurfaceTarget.h"

namespace lm {
namespace {

constexpr int kSide = 60;        // texture pixels: drawn 1:1, as the art is made
constexpr float kWorldSide = 2;  // 60 screen pixels at 30 pixels per unit
constexpr int kSprites = 1000;

// A disc with a soft edge, like the game's art: most pixels blend.
std::shared_ptr<Texture2D> Disc() {
  auto t = std::make_shared<Texture2D>(kSide, kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const float d = std::hypot(x - kSide / 2.0f + 0.5f, y - kSide / 2.0f + 0.5f) / (kSide / 2.0f);
      const auto a = static_cast<uint8_t>(std::clamp((1.0f - d) * 4.0f, 0.0f, 1.0f) * 255.0f);
      t->SetPixel(x, y, {static_cast<uint8_t>(x * 4), 180, static_cast<uint8_t>(y * 4), a});
    }
  }
  t->Apply();
  return t;
}

EngineConfig Config() {
  EngineConfig config;
  config.dataDir = (std::filesystem::temp_directory_path() / "lm-bench-sprites").string();
  config.echoLog = false;
  return config;
}

void BM_EngineSprites(benchmark::State& state) {
  Engine engine(Config());
  engine.AddSystem<RenderSystem>(std::make_unique<SurfaceTarget>(glm::ivec2(1280, 720)));
  GameObject* cam = CreateGameObject("camera");
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<Camera>()->orthographicSize = 12;
  const auto sprite = Sprite::Create(Disc(), kSide / kWorldSide);
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(-20, 20), y(-11, 11), turn(0, 360);
  const bool rotated = state.range(0) != 0;
  for (int i = 0; i < kSprites; ++i) {
    auto* sr = CreateGameObject("s")->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    sr->transform().SetPosition({x(rng), y(rng), 0});
    if (rotated) sr->transform().SetEulerAngles({0, 0, turn(rng)});
  }
  HeadlessDriver driver(engine);
  driver.Step();
  for (auto _ : state)
    driver.Step();
  state.counters["sprites_per_ms"] =
      benchmark::Counter(kSprites / 1000.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_EngineSprites)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same quads straight through SDL_RenderCopy: no objects, no sorting, no geometry.
void BM_SdlCopy(benchmark::State& state) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  const auto disc = Disc();
  // In the surface's own format, as the engine uploads its pictures.
  std::vector<uint32_t> argb(kSide * kSide);
  SDL_ConvertPixels(kSide, kSide, SDL_PIXELFORMAT_RGBA32, disc->pixels().data(), kSide * 4,
                    SDL_PIXELFORMAT_ARGB8888, argb.data(), kSide * 4);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
  SDL_UpdateTexture(texture, nullptr, argb.data(), kSide * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> x(0, 1280 - 60), y(0, 720 - 60);
  std::vector<SDL_Rect> rects;
  for (int i = 0; i < kSprites; ++i)
    rects.push_back({x(rng), y(rng), 60, 60});
  for (auto _ : state) {
    SDL_RenderClear(renderer);
    for (const SDL_Rect& r : rects)
      SDL_RenderCopy(renderer, texture, nullptr, &r);
    SDL_RenderFlush(renderer);
  }
  state.counters["sprites_per_ms"] =
      benchmark::Counter(kSprites / 1000.0, benchmark::Counter::kIsIterationInvariantRate);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_SdlCopy)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lm

int main(int argc, char** argv) {
  const auto reporter = lm::bench::RunBenchmarks(argc, argv);
  const double upright = reporter.Nanos("BM_EngineSprites/0");
  const double turned = reporter.Nanos("BM_EngineSprites/1");
  const double floor = reporter.Nanos("BM_SdlCopy");
  if (upright > 0 && floor > 0) {
    // Turned quads leave SDL's copy path for its triangle filler: for the record, no goal.
    std::printf("turned sprites: %.3g per ms\n", lm::kSprites / (turned / 1e6));
    lm::bench::PrintFigure("sprites-vs-sdl-copy", upright / floor, "<= 1.5");
    // A screen of a thousand pieces inside one frame at 60 Hz, without a graphics card.
    lm::bench::PrintFigure("sprites-per-ms", lm::kSprites / (upright / 1e6), ">= 60");
  }
  return 0;
}
