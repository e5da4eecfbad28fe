// Writes the levels that ship with the game, the first start's examples and the tutorial, from
// the maps below: each map becomes a level file of the game's own format, saved through the
// level store, with a thumbnail of the whole level drawn by the game's own piece templates.
//
//   build/make_bundled_levels assets/levels
//
// Maps are read top row first. Each character is one grid cell; a piece larger than a cell
// (the wide platforms, the big stone, the column, the tree and the door) is written at its
// lower-left cell and its other cells are left as dots. The row marked by the ground's top
// ('G') is wherever the map puts it: the map's bottom row is y = kBottomY.
#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/ArtLibrary.h"
#include "content/Scenes.h"
#include "content/pieces/PieceCatalogue.h"
#include "content/templates/Colours.h"
#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"
#include "engine/core/Files.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/sdl/RenderSystem.h"
#include "engine/sdl/SdlPlatform.h"
#include "levels/LevelInventoryManager.h"
#include "levelscene/LevelAsset.h"

namespace lm {
namespace {

namespace fs = std::filesystem;

constexpr int kBottomY = -3;
// The editor opens on the origin: the start stands left of the middle there.
constexpr int kLeftX = -6;
// Drawn at twice the thumbnail's size and halved, for smooth edges.
constexpr int kThumbWidth = 512;
constexpr int kThumbHeight = 256;

struct BundledLevel {
  const char* file;  // under the output folder
  std::vector<const char*> rows;
};

// clang-format off
// G ground  F earth  - platform  = wide platform (2)  ~ long platform (3)  s stone  B big stone
// (2x2)  c crate  W wall  | column (1x3)  b bush  f flowers  r rock  i sign  T tree (2x3)
// m mushrooms  S start  E door (2x3)
const BundledLevel kLevels[] = {
    {"examples/First Steps.lvl", {
        "........................................................",
        "........................................................",
        "........................................................",
        "........................................................",
        "..................c.....................................",
        ".................ccc....................................",
        "..........s.....ccccc...................................",
        "..S..b.f.ss..r.ccccccc..i..m..f..b.......f..T..b...E..r.",
        "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG....GGGGGGGGGGGGGGGG",
        "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF....FFFFFFFFFFFFFFFF",
        "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF....FFFFFFFFFFFFFFFF",
    }},
    {"examples/Up and Over.lvl", {
        "........................................................................",
        "........................................................................",
        "........................................................................",
        "........................................................................",
        ".....................................~..~..~............................",
        "........................................................................",
        "........................................................................",
        ".....................~..~..~............................................",
        "....................................................m...f..b....E...r...",
        "..S..b..T..f......................................GGGGGGGGGGGGGGGGGGGGG.",
        "GGGGGGGGGGGGG.....................................FFFFFFFFFFFFFFFFFFFFF.",
        "FFFFFFFFFFFFF.....................................FFFFFFFFFFFFFFFFFFFFF.",
        "FFFFFFFFFFFFF.....................................FFFFFFFFFFFFFFFFFFFFF.",
    }},
    {"examples/Wall Runner.lvl", {
        "....................................",
        "....................................",
        "................W...................",
        "................W.......f..b...E....",
        "................W...WWWWWWWWWWWWWWW.",
        "................W...W...............",
        "................W...W...............",
        "................W...W...............",
        "................W...W...............",
        "................W...W...............",
        "....................W...............",
        "....................W...............",
        "..S..b..f..r.i......W...............",
        "GGGGGGGGGGGGGGGGGGGGGGGGGGG.........",
        "FFFFFFFFFFFFFFFFFFFFFFFFFFF.........",
        "FFFFFFFFFFFFFFFFFFFFFFFFFFF.........",
    }},
    {"tutorial.lvl", {
        "....................................................................",
        "....................................................................",
        "..................................................W.................",
        "..................................................W......i..b..E....",
        "..................................................W...WWWWWWWWWWWWW.",
        "..................................................W...W.............",
        "..................................................W...W.............",
        "..................................................W...W.............",
        "..................................................W...W.............",
        "..................................................W...W.............",
        "........................................W.............W.............",
        ".........................s..............W.............W.............",
        "..S.i...b.........i.....ss..f...........W...i........iW.............",
        "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG....GGGGGGGGGGGGGGGGGGGG.............",
        "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF....FFFFFFFFFFFFFFFFFFFF.............",
        "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF....FFFFFFFFFFFFFFFFFFFF.............",
    }},
};
// clang-format on

PieceId PieceOf(char c) {
  switch (c) {
    case 'G':
      return PieceId::GroundTop;
    case 'F':
      return PieceId::GroundFill;
    case '-':
      return PieceId::Platform;
    case '=':
      return PieceId::PlatformWide;
    case '~':
      return PieceId::PlatformLong;
    case 's':
      return PieceId::StoneBlock;
    case 'B':
      return PieceId::BigStoneBlock;
    case 'c':
      return PieceId::Crate;
    case 'W':
      return PieceId::BrickWall;
    case '|':
      return PieceId::StoneColumn;
    case 'b':
      return PieceId::Bush;
    case 'f':
      return PieceId::Flowers;
    case 'r':
      return PieceId::Rock;
    case 'i':
      return PieceId::Signpost;
    case 'T':
      return PieceId::Tree;
    case 'm':
      return PieceId::Mushrooms;
    case 'S':
      return PieceId::LevelStart;
    case 'E':
      return PieceId::LevelEnd;
    default:
      throw std::runtime_error(std::string("no piece is drawn as '") + c + "'");
  }
}

// Row by row from the bottom, left to right: the ground first, as a player would lay it.
std::vector<LevelPiece> PiecesOf(const BundledLevel& level) {
  std::vector<LevelPiece> pieces;
  const int rows = static_cast<int>(level.rows.size());
  for (int r = rows - 1; r >= 0; --r) {
    const std::string row = level.rows[static_cast<size_t>(r)];
    for (size_t x = 0; x < row.size(); ++x) {
      if (row[x] == '.') continue;
      const glm::vec3 at(static_cast<float>(kLeftX + static_cast<int>(x)),
                         static_cast<float>(kBottomY + rows - 1 - r), 0.0f);
      pieces.push_back({static_cast<int32_t>(PieceOf(row[x])), at});
    }
  }
  return pieces;
}

// The cells the level covers, as lower-left and upper-right corners in world units.
std::array<glm::vec2, 2> Extent(const BundledLevel& level) {
  const auto rows = static_cast<float>(level.rows.size());
  float width = 0.0f;
  for (const char* row : level.rows)
    width = std::max(width, static_cast<float>(std::string(row).size()));
  const glm::vec2 lo(static_cast<float>(kLeftX) - 0.5f, static_cast<float>(kBottomY) - 0.5f);
  return {lo, lo + glm::vec2(width, rows)};
}

// The whole level on a sky, framed 2 : 1.
Texture2D DrawThumbnail(Engine& engine, const BundledLevel& level,
                        const std::vector<LevelPiece>& pieces) {
  const std::array<glm::vec2, 2> extent = Extent(level);
  const glm::vec2 size = extent[1] - extent[0];
  const float halfHeight = std::max(size.y, size.x / 2.0f) / 2.0f + 0.5f;
  // The ground along the bottom, the sky above.
  const glm::vec2 centre((extent[0].x + extent[1].x) / 2.0f, extent[0].y - 0.5f + halfHeight);
  SceneManager::Register("thumbnail", [&] {
    GameObject* o = CreateGameObject("Camera");
    o->transform().SetPosition({centre, -10.0f});
    auto* camera = o->AddComponent<Camera>();
    camera->orthographicSize = halfHeight;
    camera->backgroundColor = Colours::kSky;
    const TemplateBuilder::Style style{ArtLibrary::PixelsPerUnitFor(halfHeight), 0, 0};
    std::vector<Ref<LevelAsset>> templates = PieceCatalogue::Build(style);
    for (const LevelPiece& piece : pieces) {
      for (const Ref<LevelAsset>& t : templates) {
        if (t->assetId == piece.assetId) Instantiate(*t, piece.position, t->transform().rotation());
      }
    }
  });
  engine.LoadSceneNow("thumbnail");
  HeadlessDriver driver(engine);
  driver.Step(2);
  Texture2D frame(1, 1);
  RenderSystem::Current()->CaptureFrame([&](const Texture2D& f) { frame = f; });
  driver.Step();
  Texture2D thumb(kThumbWidth, kThumbHeight);
  for (int y = 0; y < kThumbHeight; ++y) {
    for (int x = 0; x < kThumbWidth; ++x) {
      int sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          const Color32 c = frame.GetPixel(2 * x + dx, 2 * y + dy);
          sum[0] += c.r;
          sum[1] += c.g;
          sum[2] += c.b;
          sum[3] += c.a;
        }
      }
      thumb.SetPixel(
          x, y,
          {static_cast<uint8_t>((sum[0] + 2) / 4), static_cast<uint8_t>((sum[1] + 2) / 4),
           static_cast<uint8_t>((sum[2] + 2) / 4), static_cast<uint8_t>((sum[3] + 2) / 4)});
    }
  }
  thumb.Apply();
  return thumb;
}

int Run(const fs::path& out) {
  const fs::path scratch = fs::temp_directory_path() / "make_bundled_levels";
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  SdlPlatform platform(SdlPlatform::Mode::Headless);
  EngineConfig config;
  config.dataDir = scratch.string();
  config.screenWidth = 2 * kThumbWidth;
  config.screenHeight = 2 * kThumbHeight;
  config.echoLog = false;
  Engine engine(config);
  platform.Attach(engine, {config.screenWidth, config.screenHeight}, "levels");
  RegisterScenes();
  for (const BundledLevel& level : kLevels) {
    const fs::path file = out / level.file;
    const std::vector<LevelPiece> pieces = PiecesOf(level);
    LevelData record;
    record.sName = file.stem().string();
    record = LevelInventoryManager::SaveLevel(record, pieces);
    record = LevelInventoryManager::SaveScreenshot(
        record, std::make_shared<Texture2D>(DrawThumbnail(engine, level, pieces)));
    fs::create_directories(file.parent_path());
    const fs::path saved = scratch / "myLevels" / (*record.sName + ".lvl");
    Files::ReplaceAtomically(file, Files::ReadAll(saved), scratch);
    std::printf("%s: %zu pieces\n", file.string().c_str(), pieces.size());
  }
  fs::remove_all(scratch);
  return 0;
}

}  // namespace
}  // namespace lm

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_bundled_levels OUTPUT_FOLDER (assets/levels)\n");
    return 2;
  }
  try {
    return lm::Run(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_bundled_levels: %s\n", e.what());
    return 1;
  }
}
