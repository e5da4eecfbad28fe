// Listing and saving the player's levels: what the level browser and the editor wait for.
//
// Listing 200 levels with 512 x 256 thumbnails is set against (a) the floor, reading the same
// files and decoding their PNG bytes, and (b) the same work with the thumbnail arrays parsed by
// the general JSON reader. Saving a level is set against writing the same bytes plainly.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "engine/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/JsonByteArray.h"
#include "engine/core/JsonReader.h"
#include "engine/render/Png.h"
#include "engine/render/Texture2D.h"
#include "levels/LevelInventoryManager.h"
#include "levels/LevelText.h"

namespace lm {
namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 200;

// Small deterministic generator, so that every run lists the same pictures.
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  int Range(int lo, int hi) {
    return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo));
  }

 private:
  uint32_t state_;
};

uint8_t Mix(uint8_t a, uint8_t b, float t) {
  return static_cast<uint8_t>(std::lround(a + (b - a) * t));
}

Color32 Blend(Color32 under, Color32 over, float coverage) {
  return {Mix(under.r, over.r, coverage), Mix(under.g, over.g, coverage),
          Mix(under.b, over.b, coverage), 255};
}

// A picture as the editor's camera renders a level: a sky with a gradient and soft clouds, hills,
// rows of textured ground tiles, outlined blocks and platforms, the character and the end flag,
// with smooth edges where the sprites are filtered.
class LevelPainter {
 public:
  explicit LevelPainter(int seed) : rng_(static_cast<uint32_t>(seed)), tex_(512, 256) {}

  Texture2D Paint() {
    Sky();
    Hills();
    const int groundTop = rng_.Range(40, 80);
    for (int x = 0; x < 512; x += 32)
      Tile(x, groundTop - 32, true);
    for (int y = groundTop - 64; y > -32; y -= 32) {
      for (int x = 0; x < 512; x += 32)
        Tile(x, y, false);
    }
    for (int i = rng_.Range(3, 7); i > 0; --i) {
      const int x = rng_.Range(0, 15) * 32;
      const int y = groundTop + rng_.Range(1, 5) * 32;
      for (int w = rng_.Range(1, 4); w > 0; --w)
        Block(x + w * 32, y);
    }
    Disc(rng_.Range(40, 470), groundTop + 16, 14.0f, {250, 200, 40, 255});  // the character
    Flag(rng_.Range(300, 480), groundTop);
    tex_.Apply();
    return std::move(tex_);
  }

 private:
  void Set(int x, int y, Color32 c) { tex_.SetPixel(x, y, c); }
  Color32 Get(int x, int y) const { return tex_.GetPixel(x, y); }

  void Sky() {
    for (int y = 0; y < 256; ++y) {
      const float t = static_cast<float>(y) / 255.0f;
      const Color32 c{Mix(190, 90, t), Mix(225, 160, t), Mix(250, 235, t), 255};
      for (int x = 0; x < 512; ++x)
        Set(x, y, c);
    }
    for (int i = rng_.Range(2, 5); i > 0; --i) {
      const float cx = static_cast<float>(rng_.Range(0, 512));
      const float cy = static_cast<float>(rng_.Range(150, 240));
      for (int k = 0; k < 4; ++k)
        Soft(cx + k * 18.0f, cy + (k % 2) * 8.0f, 20.0f);
    }
  }

  // A cloud puff: white fading out towards its rim.
  void Soft(float cx, float cy, float r) {
    for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y) {
      for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
        const float d = std::hypot(x - cx, y - cy) / r;
        if (d < 1.0f && x >= 0 && x < 512 && y >= 0 && y < 256) {
          Set(x, y, Blend(Get(x, y), {255, 255, 255, 255}, 0.9f * (1.0f - d * d)));
        }
      }
    }
  }

  void Hills() {
    const float phase = static_cast<float>(rng_.Range(0, 628)) / 100.0f;
    for (int x = 0; x < 512; ++x) {
      const float h = 110.0f + 25.0f * std::sin(x / 60.0f + phase) + 10.0f * std::sin(x / 23.0f);
      for (int y = 0; y < static_cast<int>(h); ++y) {
        const float edge = std::min(1.0f, h - static_cast<float>(y));
        Set(x, y, Blend(Get(x, y), {120, 180, 140, 255}, edge));
      }
    }
  }

  // A ground tile: grass on top for the top row, dirt with darker specks below.
  void Tile(int x0, int y0, bool grass) {
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        Color32 c = {150, 100, 55, 255};
        if (grass && y >= 24) c = {90, 180, 70, 255};
        if (grass && y >= 24 && y < 26) c = {60, 140, 50, 255};
        if ((rng_.Next() & 31) == 0) c = {110, 70, 40, 255};
        if (x == 0 || y == 0) c = Blend(c, {60, 40, 25, 255}, 0.5f);
        Set(x0 + x, y0 + y, c);
      }
    }
  }

  // A block with a dark outline and a lit top edge.
  void Block(int x0, int y0) {
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        Color32 c = {210, 130, 60, 255};
        if (y > 27) c = {240, 170, 90, 255};
        if (x < 2 || y < 2 || x > 29 || y > 29) c = {50, 35, 30, 255};
        Set(x0 + x, y0 + y, c);
      }
    }
  }

  // A filled disc with an outline, its edge smoothed over one pixel.
  void Disc(int cx, int cy, float r, Color32 fill) {
    for (int y = cy - static_cast<int>(r) - 2; y <= cy + static_cast<int>(r) + 2; ++y) {
      for (int x = cx - static_cast<int>(r) - 2; x <= cx + static_cast<int>(r) + 2; ++x) {
        const float d = std::hypot(static_cast<float>(x - cx), static_cast<float>(y - cy));
        const float outline = std::clamp(r + 2.0f - d, 0.0f, 1.0f);
        const float inside = std::clamp(r - d, 0.0f, 1.0f);
        Set(x, y, Blend(Blend(Get(x, y), {40, 30, 30, 255}, outline), fill, inside));
      }
    }
    Set(cx + 4, cy + 4, {20, 20, 20, 255});  // the eyes
    Set(cx + 8, cy + 4, {20, 20, 20, 255});
  }

  void Flag(int x0, int y0) {
    for (int y = y0; y < y0 + 70; ++y) {
      Set(x0, y, {80, 80, 90, 255});
      Set(x0 + 1, y, {120, 120, 130, 255});
    }
    for (int y = y0 + 45; y < y0 + 70; ++y) {
      for (int x = x0 + 2; x < x0 + 2 + (y0 + 70 - y); ++x)
        Set(x, y, {230, 50, 60, 255});
    }
  }

  Random rng_;
  Texture2D tex_;
};

// 200 saved levels in a data folder of their own, each with its own picture and 40 pieces.
struct LevelFolder {
  LevelFolder() {
    fs::remove_all(root);
    fs::create_directories(root / "myLevels");
    // The store keeps its levels in the engine's data folder.
    EngineConfig config;
    config.dataDir = root.string();
    config.echoLog = false;
    engine = std::make_unique<Engine>(config);
    for (int i = 0; i < kLevels; ++i) {
      std::vector<LevelPiece> pieces;
      for (int k = 0; k < 40; ++k)
        pieces.push_back({k % 12, {k * 1.0f, (k % 5) - 2.0f, 0.0f}});
      const std::vector<uint8_t> png = EncodeToPNG(LevelPainter(i).Paint());
      pngBytes += png.size();
      const std::string thumb = JsonByteArray::Write(png);
      thumbTexts.push_back(thumb);
      const fs::path file = root / "myLevels" / ("Level " + std::to_string(i) + ".lvl");
      Files::ReplaceAtomically(file, thumb + "\n" + LevelText::Write(pieces) + "\n", root);
      pngByFile[file.string()] = png;
    }
  }
  ~LevelFolder() { fs::remove_all(root); }

  const fs::path root = fs::temp_directory_path() / ("lm-bench-levels-" + std::to_string(getpid()));
  std::unique_ptr<Engine> engine;
  std::map<std::string, std::vector<uint8_t>> pngByFile;
  std::vector<std::string> thumbTexts;
  size_t pngBytes = 0;
};

LevelFolder& Folder() {
  static LevelFolder folder;
  return folder;
}

// Seconds that `work` takes.
template <class Work>
double Seconds(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Mean seconds per run of each contender. The contenders take turns within every iteration, so
// that the load of a shared machine weighs on all of them alike.
struct Contest {
  std::map<std::string, double> total;
  int64_t rounds = 0;
  double Mean(const std::string& name) const {
    return total.at(name) / static_cast<double>(rounds);
  }
  void Report(benchmark::State& state, double unit, const char* unitName) const {
    for (const auto& [name, seconds] : total) {
      state.counters[name + "_" + unitName] = seconds / static_cast<double>(rounds) / unit;
    }
  }
};

Contest g_listing;
Contest g_parsing;
Contest g_saving;

std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

std::vector<uint8_t> BytesOfGeneralJson(const std::string& text) {
  const std::optional<Json> json = JsonReader::Parse(text);
  std::vector<uint8_t> bytes;
  bytes.reserve(json->size());
  for (const Json& b : *json)
    bytes.push_back(static_cast<uint8_t>(b.get<int64_t>()));
  return bytes;
}

// The floor: reading every file and decoding its PNG bytes, already in binary.
void ListFloor(const LevelFolder& folder, std::vector<std::shared_ptr<Texture2D>>& textures) {
  for (const auto& entry : fs::directory_iterator(folder.root / "myLevels")) {
    benchmark::DoNotOptimize(Files::ReadAll(entry.path()).data());
    auto tex = std::make_shared<Texture2D>(1, 1);
    LoadImage(*tex, folder.pngByFile.at(entry.path().string()));
    textures.push_back(std::move(tex));
  }
}

// The listing with the general JSON reader parsing each thumbnail array.
void ListWithGeneralJson(const LevelFolder& folder,
                         std::vector<std::shared_ptr<Texture2D>>& textures) {
  for (const auto& entry : fs::directory_iterator(folder.root / "myLevels")) {
    auto tex = std::make_shared<Texture2D>(1, 1);
    LoadImage(*tex, BytesOfGeneralJson(FirstLine(Files::ReadAll(entry.path()))));
    textures.push_back(std::move(tex));
  }
}

void BM_ListLevels(benchmark::State& state) {
  LevelFolder& folder = Folder();
  std::vector<std::shared_ptr<Texture2D>> textures;
  for (auto _ : state) {
    // Each starts with the pictures of the one before freed, as the listing itself does.
    textures.clear();
    g_listing.total["list"] += Seconds([] { LevelInventoryManager::LoadMySavedLevels(); });
    LevelInventoryManager::levelsData.clear();
    g_listing.total["floor"] += Seconds([&] { ListFloor(folder, textures); });
    textures.clear();
    g_listing.total["general_json"] += Seconds([&] { ListWithGeneralJson(folder, textures); });
    ++g_listing.rounds;
  }
  g_listing.Report(state, 1e-3, "ms");
  LevelInventoryManager::LoadMySavedLevels();
  state.counters["levels"] = static_cast<double>(LevelInventoryManager::levelsData.size());
  state.counters["png_kB"] = static_cast<double>(folder.pngBytes) / kLevels / 1000.0;
  LevelInventoryManager::levelsData.clear();
}
BENCHMARK(BM_ListLevels)->MinTime(10.0)->Unit(benchmark::kMillisecond);

// The thumbnail arrays of all levels, in memory: the fast codec and the general reader.
void BM_ParseThumbnails(benchmark::State& state) {
  const LevelFolder& folder = Folder();
  for (auto _ : state) {
    g_parsing.total["fast"] += Seconds([&] {
      for (const std::string& text : folder.thumbTexts) {
        benchmark::DoNotOptimize(JsonByteArray::Read(text).bytes.data());
      }
    });
    g_parsing.total["general_json"] += Seconds([&] {
      for (const std::string& text : folder.thumbTexts) {
        benchmark::DoNotOptimize(BytesOfGeneralJson(text).data());
      }
    });
    ++g_parsing.rounds;
  }
  g_parsing.Report(state, 1e-3, "ms");
}
BENCHMARK(BM_ParseThumbnails)->MinTime(5.0)->Unit(benchmark::kMillisecond);

// The bytes written over the file in place, flushed to the disk or not.
void WritePlainly(const std::string& path, const std::string& bytes, bool flush) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
  if (flush) ::fsync(fd);
  ::close(fd);
}

// One level with its thumbnail, as the editor saves it after each change.
struct SavedLevel {
  SavedLevel() {
    for (int k = 0; k < 40; ++k)
      pieces.push_back({k % 12, {k * 1.0f, (k % 5) - 2.0f, 0.0f}});
    level =
        LevelInventoryManager::SaveLevel({"Saved", nullptr, Folder().thumbTexts[0], {}}, pieces);
    bytes = *level.sTexData + "\n" + *level.sLvlData + "\n";
  }
  std::vector<LevelPiece> pieces;
  LevelData level;
  std::string bytes;  // the file
  const std::string plain = (Folder().root / "plain.lvl").string();
};

// Saving the level again and again, against writing its bytes over a file in place with the
// same flush to the disk.
void BM_SaveLevel(benchmark::State& state) {
  SavedLevel saved;
  for (auto _ : state) {
    g_saving.total["save"] +=
        Seconds([&] { saved.level = LevelInventoryManager::SaveLevel(saved.level, saved.pieces); });
    g_saving.total["write"] += Seconds([&] { WritePlainly(saved.plain, saved.bytes, true); });
    ++g_saving.rounds;
  }
  g_saving.Report(state, 1e-6, "us");
  state.counters["file_kB"] = static_cast<double>(saved.bytes.size()) / 1000.0;
}
BENCHMARK(BM_SaveLevel)->MinTime(5.0)->Unit(benchmark::kMillisecond);

// For scale: the plain write without the flush, which leaves the bytes in the page cache.
void BM_PlainWriteUnflushed(benchmark::State& state) {
  SavedLevel saved;
  for (auto _ : state)
    WritePlainly(saved.plain, saved.bytes, false);
}
BENCHMARK(BM_PlainWriteUnflushed)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lm

int main(int argc, char** argv) {
  lm::bench::RunBenchmarks(argc, argv);
  using lm::g_listing, lm::g_parsing, lm::g_saving;
  if (g_listing.rounds > 0) {
    std::printf("listing %d levels: %.1f ms; floor %.1f ms; with the general JSON reader %.1f ms\n",
                lm::kLevels, g_listing.Mean("list") * 1e3, g_listing.Mean("floor") * 1e3,
                g_listing.Mean("general_json") * 1e3);
    lm::bench::PrintFigure("level-list-vs-floor", g_listing.Mean("list") / g_listing.Mean("floor"),
                           "<= 1.2");
  }
  if (g_parsing.rounds > 0) {
    std::printf("thumbnail arrays alone: fast codec %.2f ms, general JSON reader %.2f ms\n",
                g_parsing.Mean("fast") * 1e3, g_parsing.Mean("general_json") * 1e3);
    lm::bench::PrintFigure("level-list-vs-general-json",
                           g_parsing.Mean("general_json") / g_parsing.Mean("fast"), ">= 10");
  }
  if (g_saving.rounds > 0) {
    std::printf("save %.0f us; plain write with the same flush %.0f us\n",
                g_saving.Mean("save") * 1e6, g_saving.Mean("write") * 1e6);
    lm::bench::PrintFigure("level-save-vs-write", g_saving.Mean("save") / g_saving.Mean("write"),
                           "<= 1.5");
  }
  return 0;
}
