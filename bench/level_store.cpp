// Listing and saving the player's levels: what the level browser and the editor wait for.
//
// Listing 200 levels with 512 x 256 thumbnails is set against (a) the floor, reading the same
// files and decoding their PNG bytes on one core, which the listing on one core is held to, (b)
// the same work with the thumbnail arrays parsed by the general JSON reader, and (c) the listing
// on one core against the listing on several. Saving a level is set against writing the same
// bytes plainly.
#include <fcntl.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "LevelFixtures.h"
#include "engine/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/JsonByteArray.h"
#include "engine/core/JsonReader.h"
#include "engine/render/Png.h"
#include "engine/render/PngDecodePool.h"
#include "engine/render/Texture2D.h"
#include "levels/LevelInventoryManager.h"
#include "levels/LevelText.h"

namespace lm {
namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 200;

// 200 saved levels in a data folder of their own, each with its own picture and 40 pieces.
struct LevelFolder {
  LevelFolder() {
    fs::remove_all(root);
    written = bench::WriteLevels(root, kLevels);
    // The store keeps its levels in the engine's data folder.
    EngineConfig config;
    config.dataDir = root.string();
    config.echoLog = false;
    engine = std::make_unique<Engine>(config);
  }
  ~LevelFolder() { fs::remove_all(root); }

  const fs::path root = fs::temp_directory_path() / ("lm-bench-levels-" + std::to_string(getpid()));
  bench::WrittenLevels written;
  std::unique_ptr<Engine> engine;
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
    LoadImage(*tex, folder.written.pngByFile.at(entry.path().string()));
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
    // The same listing with its pictures decoded on one core.
    PngDecodePool::SetMaxThreads(1);
    g_listing.total["serial"] += Seconds([] { LevelInventoryManager::LoadMySavedLevels(); });
    PngDecodePool::SetMaxThreads(0);
    LevelInventoryManager::levelsData.clear();
    g_listing.total["floor"] += Seconds([&] { ListFloor(folder, textures); });
    textures.clear();
    g_listing.total["general_json"] += Seconds([&] { ListWithGeneralJson(folder, textures); });
    ++g_listing.rounds;
  }
  g_listing.Report(state, 1e-3, "ms");
  LevelInventoryManager::LoadMySavedLevels();
  state.counters["levels"] = static_cast<double>(LevelInventoryManager::levelsData.size());
  state.counters["png_kB"] = static_cast<double>(folder.written.pngBytes) / kLevels / 1000.0;
  LevelInventoryManager::levelsData.clear();
}
BENCHMARK(BM_ListLevels)->MinTime(10.0)->Unit(benchmark::kMillisecond);

// The thumbnail arrays of all levels, in memory: the fast codec and the general reader.
void BM_ParseThumbnails(benchmark::State& state) {
  const LevelFolder& folder = Folder();
  for (auto _ : state) {
    g_parsing.total["fast"] += Seconds([&] {
      for (const std::string& text : folder.written.thumbTexts) {
        benchmark::DoNotOptimize(JsonByteArray::Read(text).bytes.data());
      }
    });
    g_parsing.total["general_json"] += Seconds([&] {
      for (const std::string& text : folder.written.thumbTexts) {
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
    level = LevelInventoryManager::SaveLevel({"Saved", nullptr, Folder().written.thumbTexts[0], {}},
                                             pieces);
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
    // The floor decodes on one core, so it is set against the listing on one core.
    lm::bench::PrintFigure("level-list-vs-floor",
                           g_listing.Mean("serial") / g_listing.Mean("floor"), "<= 1.2");
    std::printf("the same listing decoding on one core: %.1f ms; on up to %d threads: %.1f ms\n",
                g_listing.Mean("serial") * 1e3, lm::PngDecodePool::maxThreads(),
                g_listing.Mean("list") * 1e3);
    lm::bench::PrintFigure("level-list-parallel-vs-serial",
                           g_listing.Mean("list") / g_listing.Mean("serial"),
                           "<= 0.35 with four cores or more");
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
