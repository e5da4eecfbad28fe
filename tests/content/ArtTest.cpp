#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/EngineTest.h"

namespace lm {
namespace {

namespace fs = std::filesystem;

const fs::path kArt = "assets/art";
constexpr float kPixelsPerUnit = 64.0f;

struct SvgFile {
  std::string name;  // path under assets/art, without ".svg"
  std::string text;
  float width = 0.0f;  // view box, in view-box units
  float height = 0.0f;
};

std::vector<SvgFile> ArtFiles() {
  std::vector<SvgFile> files;
  for (const auto& entry : fs::recursive_directory_iterator(kArt)) {
    if (entry.path().extension() != ".svg") continue;
    SvgFile f;
    f.name = fs::relative(entry.path(), kArt).replace_extension().generic_string();
    f.text = test::ReadFile(entry.path());
    std::smatch m;
    if (std::regex_search(f.text, m, std::regex(R"re(viewBox="0 0 ([0-9.]+) ([0-9.]+)")re"))) {
      f.width = std::stof(m[1]);
      f.height = std::stof(m[2]);
    }
    files.push_back(std::move(f));
  }
  std::sort(files.begin(), files.end(),
            [](const SvgFile& a, const SvgFile& b) { return a.name < b.name; });
  return files;
}

// An RGBA picture of the file, row 0 at the top; an empty picture if SDL_image refused it.
struct Picture {
  int w = 0;
  int h = 0;
  std::vector<SDL_Color> pixels;
  const SDL_Color& at(int x, int y) const { return pixels[static_cast<size_t>(y) * w + x]; }
};

Picture Rasterise(const std::string& text, int width, int height) {
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  SDL_Surface* raw = width > 0 ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0);
  SDL_RWclose(rw);
  Picture p;
  if (raw == nullptr) return p;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  p.w = s->w;
  p.h = s->h;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x)
      p.pixels.push_back({row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]});
  }
  SDL_FreeSurface(s);
  return p;
}

Picture RasteriseAtScreenSize(const SvgFile& f) {
  return Rasterise(f.text, static_cast<int>(std::lround(f.width / 100.0f * kPixelsPerUnit)),
                   static_cast<int>(std::lround(f.height / 100.0f * kPixelsPerUnit)));
}

const SvgFile& Find(const std::vector<SvgFile>& files, const std::string& name) {
  const auto it =
      std::find_if(files.begin(), files.end(), [&](const SvgFile& f) { return f.name == name; });
  if (it == files.end()) throw std::runtime_error("no art file " + name);
  return *it;
}

TEST(ArtTest, EveryFileUsesOnlyWhatTheSvgReaderDrawsAndHasAWorldSizedViewBox) {
  const std::set<std::string> allowed{"svg",    "g",       "path",           "rect",
                                      "circle", "ellipse", "polygon",        "polyline",
                                      "line",   "defs",    "linearGradient", "stop"};
  const auto files = ArtFiles();
  ASSERT_FALSE(files.empty());
  for (const SvgFile& f : files) {
    SCOPED_TRACE(f.name);
    EXPECT_GT(f.width, 0.0f) << "needs viewBox=\"0 0 W H\"";
    EXPECT_GT(f.height, 0.0f);
    const std::regex tag(R"(<([A-Za-z]+))");
    for (auto it = std::sregex_iterator(f.text.begin(), f.text.end(), tag);
         it != std::sregex_iterator(); ++it) {
      EXPECT_TRUE(allowed.contains((*it)[1])) << "<" << (*it)[1] << "> is not drawn";
    }
    EXPECT_EQ(f.text.find("href"), std::string::npos);
  }
}

TEST(ArtTest, EveryFileRasterisesToAPictureOfItsShapeWithSomethingOnIt) {
  for (const SvgFile& f : ArtFiles()) {
    SCOPED_TRACE(f.name);
    // At its own size, SDL_image takes the size from the view box.
    const Picture natural = Rasterise(f.text, 0, 0);
    ASSERT_GT(natural.w, 0) << IMG_GetError();
    EXPECT_NEAR(static_cast<float>(natural.w) / natural.h, f.width / f.height, 0.02f);

    const Picture p = RasteriseAtScreenSize(f);
    ASSERT_GT(p.w, 0) << IMG_GetError();
    // SDL_image keeps the view box's shape: a side may come out a pixel short of the one asked.
    EXPECT_NEAR(p.w, f.width / 100.0f * kPixelsPerUnit, 1.0f);
    EXPECT_NEAR(p.h, f.height / 100.0f * kPixelsPerUnit, 1.0f);
    int opaque = 0;
    std::set<uint32_t> colours;
    for (const SDL_Color& c : p.pixels) {
      if (c.a < 250) continue;
      ++opaque;
      colours.insert(static_cast<uint32_t>(c.r) << 16 | c.g << 8 | c.b);
    }
    EXPECT_GT(opaque, static_cast<int>(p.pixels.size()) / 20) << "almost nothing drawn";
    // Everything but the flat panel centre has an outline or shading on its fill.
    if (f.name != "ui/panel_centre") {
      EXPECT_GE(colours.size(), 2u);
    }
  }
}

enum class Side { Left, Right, Top, Bottom };

std::vector<SDL_Color> Line(const Picture& p, Side side) {
  std::vector<SDL_Color> line;
  const bool vertical = side == Side::Left || side == Side::Right;
  const int n = vertical ? p.h : p.w;
  for (int i = 0; i < n; ++i) {
    const int x = side == Side::Left ? 0 : side == Side::Right ? p.w - 1 : i;
    const int y = side == Side::Top ? 0 : side == Side::Bottom ? p.h - 1 : i;
    line.push_back(p.at(x, y));
  }
  return line;
}

TEST(ArtTest, TilesAndPanelPiecesJoinWithoutGapsOrSteps) {
  const auto files = ArtFiles();
  struct Seam {
    const char* a;
    Side sideA;
    const char* b;
    Side sideB;
  };
  // Side A of the first picture lies against side B of the second.
  const Seam seams[] = {
      {"pieces/ground_top", Side::Right, "pieces/ground_top", Side::Left},
      {"pieces/ground_top", Side::Bottom, "pieces/ground_fill", Side::Top},
      {"pieces/ground_fill", Side::Right, "pieces/ground_fill", Side::Left},
      {"pieces/ground_fill", Side::Bottom, "pieces/ground_fill", Side::Top},
      {"pieces/wall_column", Side::Bottom, "pieces/wall_column", Side::Top},
      {"ui/panel_corner_top_left", Side::Right, "ui/panel_edge_top", Side::Left},
      {"ui/panel_edge_top", Side::Right, "ui/panel_corner_top_right", Side::Left},
      {"ui/panel_corner_top_left", Side::Bottom, "ui/panel_edge_left", Side::Top},
      {"ui/panel_edge_left", Side::Bottom, "ui/panel_corner_bottom_left", Side::Top},
      {"ui/panel_corner_bottom_left", Side::Right, "ui/panel_edge_bottom", Side::Left},
      {"ui/panel_edge_bottom", Side::Right, "ui/panel_corner_bottom_right", Side::Left},
      {"ui/panel_corner_top_right", Side::Bottom, "ui/panel_edge_right", Side::Top},
      {"ui/panel_edge_right", Side::Bottom, "ui/panel_corner_bottom_right", Side::Top},
      {"ui/panel_edge_left", Side::Right, "ui/panel_centre", Side::Left},
      {"ui/panel_centre", Side::Right, "ui/panel_edge_right", Side::Left},
      {"ui/panel_edge_top", Side::Bottom, "ui/panel_centre", Side::Top},
      {"ui/panel_centre", Side::Bottom, "ui/panel_edge_bottom", Side::Top},
      {"ui/bar_left", Side::Right, "ui/bar_middle", Side::Left},
      {"ui/bar_middle", Side::Right, "ui/bar_right", Side::Left},
  };
  for (const Seam& s : seams) {
    SCOPED_TRACE(std::string(s.a) + " against " + s.b);
    const auto a = Line(RasteriseAtScreenSize(Find(files, s.a)), s.sideA);
    const auto b = Line(RasteriseAtScreenSize(Find(files, s.b)), s.sideB);
    ASSERT_EQ(a.size(), b.size());
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      // Opaque on both sides wherever either is, and the same colour across.
      worst = std::max({worst, std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g),
                        std::abs(a[i].b - b[i].b), std::abs(a[i].a - b[i].a)});
    }
    EXPECT_LE(worst, 8) << "the pieces do not line up";
  }
  // Where a tile meets its neighbour it is solid: no background shows between tiles.
  for (const char* tile : {"pieces/ground_fill", "pieces/wall_column", "ui/panel_centre"}) {
    SCOPED_TRACE(tile);
    const Picture p = RasteriseAtScreenSize(Find(files, tile));
    for (const Side side : {Side::Left, Side::Right, Side::Top, Side::Bottom}) {
      for (const SDL_Color& c : Line(p, side))
        ASSERT_EQ(c.a, 255);
    }
  }
}

TEST(ArtTest, GroundedHeroFramesStandOnTheBottomCentre) {
  const auto files = ArtFiles();
  for (const char* frame :
       {"character/hero_idle_0", "character/hero_idle_1", "character/hero_run_0",
        "character/hero_run_1", "character/hero_run_2", "character/hero_run_3"}) {
    SCOPED_TRACE(frame);
    const SvgFile& f = Find(files, frame);
    EXPECT_EQ(f.width, 150.0f);
    EXPECT_EQ(f.height, 250.0f);
    const Picture p = RasteriseAtScreenSize(f);
    int lowest = -1;
    for (int y = 0; y < p.h; ++y) {
      for (int x = 0; x < p.w; ++x) {
        if (p.at(x, y).a > 128) lowest = y;
      }
    }
    EXPECT_GE(lowest, p.h - 3) << "the feet are off the bottom edge";
    // The body's middle stands over the pivot.
    int left = p.w;
    int right = -1;
    for (int x = 0; x < p.w; ++x) {
      if (p.at(x, p.h / 2).a > 128) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    EXPECT_NEAR((left + right) / 2.0, p.w / 2.0, p.w * 0.1);
  }
}

TEST(ArtTest, TheReadmeDescribesEveryFileAndNoFileIsMissing) {
  const std::string readme = test::ReadFile(kArt / "README.md");
  std::set<std::string> listed;
  const std::regex row(R"(\| `([a-z_/0-9]+)\.svg` \|)");
  for (auto it = std::sregex_iterator(readme.begin(), readme.end(), row);
       it != std::sregex_iterator(); ++it) {
    listed.insert((*it)[1]);
  }
  std::set<std::string> present;
  for (const SvgFile& f : ArtFiles())
    present.insert(f.name);
  EXPECT_EQ(listed, present);
}

}  // namespace
}  // namespace lm
