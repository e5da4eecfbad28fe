// Sprites drawn per frame into the software surface at 1280x720: what a screen can afford.
// The floor is SDL's own copy of the same quads on the same renderer, without the engine: a
// thousand upright discs drawn 1:1, and the widget gallery's own mix of quads.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <random>

#include "BenchPictures.h"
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

// The quads of one frame of the widget gallery, as counted there: nine-piece panels of 36-pixel
// pictures (corners turned by quarter turns, edges and centres stretched), icons and pictures
// drawn 1:1, and runs of text, which are white pictures tinted dark and often drawn a pixel
// wider or narrower than rasterised. Sizes are in pixels; a turned quad is stretched first.
struct MixedQuad {
  glm::ivec2 picture;
  glm::ivec2 drawn;  // along the picture's own axes
  bool tinted;
  int quarterTurns;  // anticlockwise
  int count;
};
constexpr MixedQuad kGalleryMix[] = {
    {{36, 36}, {36, 36}, false, 0, 7},   {{36, 36}, {36, 36}, false, 1, 7},
    {{36, 36}, {36, 36}, false, 2, 7},   {{36, 36}, {36, 36}, false, 3, 7},
    {{36, 36}, {36, 36}, true, 0, 5},    {{36, 36}, {36, 36}, true, 1, 4},
    {{36, 36}, {36, 36}, true, 2, 4},    {{36, 36}, {36, 36}, true, 3, 5},
    {{36, 36}, {260, 36}, false, 0, 4},  {{36, 36}, {260, 36}, false, 2, 4},
    {{36, 36}, {260, 36}, true, 0, 3},   {{36, 36}, {260, 36}, true, 2, 4},
    {{36, 36}, {331, 36}, false, 0, 3},  {{36, 36}, {331, 36}, false, 2, 3},
    {{36, 36}, {273, 36}, true, 0, 1},   {{36, 36}, {273, 36}, true, 2, 1},
    {{36, 36}, {504, 36}, false, 1, 3},  {{36, 36}, {504, 36}, false, 3, 3},
    {{36, 36}, {7, 36}, true, 1, 1},     {{36, 36}, {7, 36}, true, 3, 1},
    {{36, 36}, {331, 504}, false, 0, 3}, {{36, 36}, {273, 7}, true, 0, 1},
    {{173, 72}, {173, 72}, false, 0, 4}, {{72, 72}, {72, 72}, false, 0, 3},
    {{43, 43}, {43, 43}, false, 0, 3},   {{43, 43}, {43, 44}, false, 0, 1},
    {{288, 18}, {288, 18}, false, 0, 1}, {{97, 32}, {98, 32}, true, 0, 5},
    {{97, 32}, {98, 33}, true, 0, 2},    {{112, 34}, {111, 34}, true, 0, 5},
    {{123, 35}, {123, 35}, true, 0, 5},  {{262, 42}, {262, 42}, true, 0, 1},
    {{334, 31}, {333, 31}, true, 0, 1},
};
constexpr Color32 kPanel{255, 245, 220, 255};

glm::ivec2 OnScreen(const MixedQuad& q) {
  return q.quarterTurns % 2 == 0 ? q.drawn : glm::ivec2(q.drawn.y, q.drawn.x);
}

// Where each quad of the mix lies: its centre in pixels from the screen's top-left corner, the
// whole quad on the screen.
std::vector<glm::ivec2> MixedCentres() {
  std::mt19937 rng(11);
  std::vector<glm::ivec2> centres;
  for (const MixedQuad& q : kGalleryMix) {
    const glm::ivec2 size = OnScreen(q);
    std::uniform_int_distribution<int> x(size.x / 2, 1280 - size.x + size.x / 2);
    std::uniform_int_distribution<int> y(size.y / 2, 720 - size.y + size.y / 2);
    for (int i = 0; i < q.count; ++i)
      centres.emplace_back(x(rng), y(rng));
  }
  return centres;
}

int MixedCount() {
  int n = 0;
  for (const MixedQuad& q : kGalleryMix)
    n += q.count;
  return n;
}

// The mix drawn by the engine: sprites at 30 pixels a unit, tinted, stretched and turned.
void BM_EngineSpritesMixed(benchmark::State& state) {
  Engine engine(Config());
  engine.AddSystem<RenderSystem>(std::make_unique<SurfaceTarget>(glm::ivec2(1280, 720)));
  GameObject* cam = CreateGameObject("camera");
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<Camera>()->orthographicSize = 12;
  constexpr float kPixelsPerUnit = 30.0f;
  const std::vector<glm::ivec2> centres = MixedCentres();
  size_t next = 0;
  for (const MixedQuad& q : kGalleryMix) {
    // Text runs are white; the rest has colours of its own.
    const auto sprite =
        Sprite::Create(bench::RoundedBox(q.picture.x, q.picture.y,
                                         q.tinted ? Color32{255, 255, 255, 255} : kPanel),
                       kPixelsPerUnit);
    for (int i = 0; i < q.count; ++i) {
      const glm::vec2 pixels = glm::vec2(centres[next++]) - glm::vec2(640.0f, 360.0f);
      auto* sr = CreateGameObject("quad")->AddComponent<SpriteRenderer>();
      sr->sprite = sprite;
      if (q.tinted) sr->color = Color{0.18f, 0.11f, 0.24f, 1.0f};
      sr->transform().SetPosition({pixels.x / kPixelsPerUnit, -pixels.y / kPixelsPerUnit, 0});
      sr->transform().SetLocalScale({static_cast<float>(q.drawn.x) / q.picture.x,
                                     static_cast<float>(q.drawn.y) / q.picture.y, 1.0f});
      sr->transform().SetEulerAngles({0, 0, 90.0f * static_cast<float>(q.quarterTurns)});
    }
  }
  HeadlessDriver driver(engine);
  driver.Step(2);
  for (auto _ : state)
    driver.Step();
  state.counters["quads"] = MixedCount();
}
BENCHMARK(BM_EngineSpritesMixed)->Apply(bench::MedianOfFive)->Unit(benchmark::kMillisecond);

// The floor for the mix: each quad's picture made at the size it covers on the screen, upright
// and untinted, and copied 1:1 by SDL_RenderCopy.
void BM_SdlCopyMixed(benchmark::State& state) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  const std::vector<glm::ivec2> centres = MixedCentres();
  std::vector<SDL_Texture*> textures;
  std::vector<std::pair<SDL_Texture*, SDL_Rect>> copies;
  size_t next = 0;
  for (const MixedQuad& q : kGalleryMix) {
    const glm::ivec2 size = OnScreen(q);
    const auto picture = bench::RoundedBox(size.x, size.y, kPanel);
    std::vector<uint32_t> argb(static_cast<size_t>(size.x) * static_cast<size_t>(size.y));
    SDL_ConvertPixels(size.x, size.y, SDL_PIXELFORMAT_RGBA32, picture->pixels().data(), size.x * 4,
                      SDL_PIXELFORMAT_ARGB8888, argb.data(), size.x * 4);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, size.x, size.y);
    SDL_UpdateTexture(texture, nullptr, argb.data(), size.x * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    textures.push_back(texture);
    for (int i = 0; i < q.count; ++i) {
      const glm::ivec2 c = centres[next++];
      copies.push_back({texture, {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y}});
    }
  }
  for (auto _ : state) {
    SDL_RenderClear(renderer);
    for (const auto& [texture, rect] : copies)
      SDL_RenderCopy(renderer, texture, nullptr, &rect);
    SDL_RenderFlush(renderer);
  }
  state.counters["quads"] = MixedCount();
  for (SDL_Texture* texture : textures)
    SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_SdlCopyMixed)->Apply(bench::MedianOfFive)->Unit(benchmark::kMillisecond);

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
  const double mixed = reporter.Nanos("BM_EngineSpritesMixed");
  const double mixedFloor = reporter.Nanos("BM_SdlCopyMixed");
  if (mixed > 0 && mixedFloor > 0) {
    std::printf("gallery mix: engine %.3f ms, SDL copies %.3f ms\n", mixed / 1e6, mixedFloor / 1e6);
    lm::bench::PrintFigure("sprites-mixed-vs-sdl-copy", mixed / mixedFloor, "<= 2");
  }
  return 0;
}
