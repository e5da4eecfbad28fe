#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "content/ArtLibrary.h"
#include "content/scenes/loadGame/DemoBoard.h"
#include "content/templates/Colours.h"
#include "engine/render/Png.h"
#include "engine/sdl/FontLibrary.h"
#include "support/RenderTest.h"

namespace lm {
namespace {

// The game run as players start it, headless, driven by a script that takes a screenshot.
class DemoScreenshotTest : public test::EngineTest {
 protected:
  int Run(const std::string& script, const std::string& args = "--headless") {
    const auto path = dataDir() / "script.txt";
    test::WriteFile(path, script);
    const std::string command = std::string(LM_BINARY_PATH) + " " + args + " --data-dir '" +
                                (dataDir() / "game").string() + "' --script '" + path.string() +
                                "' >'" + (dataDir() / "out.txt").string() + "' 2>&1";
    return std::system(command.c_str());
  }
  std::string Output() const { return test::ReadFile(dataDir() / "out.txt"); }

  static Texture2D Load(const std::filesystem::path& file) {
    const std::string png = test::ReadFile(file);
    Texture2D picture(1, 1);
    EXPECT_TRUE(LoadImage(picture, {reinterpret_cast<const uint8_t*>(png.data()), png.size()}));
    return picture;
  }
  // The pixel at a world point of the demo on a 1280 x 720 screen (72 pixels per unit).
  static Color32 At(const Texture2D& shot, glm::vec2 world) {
    const glm::vec2 p = glm::vec2(640.0f, 360.0f) + world * 72.0f;
    return shot.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }
};

TEST_F(DemoScreenshotTest, TheScreenshotShowsTheDemoUprightWithItsArtAndLabels) {
  const auto shot = dataDir() / "demo.png";
  ASSERT_EQ(Run("frames 5\nscreenshot " + shot.string() + "\nquit\n"), 0) << Output();
  const Texture2D picture = Load(shot);
  ASSERT_EQ(picture.width(), 1280);
  ASSERT_EQ(picture.height(), 720);

  std::set<uint32_t> colours;
  for (const Color32 c : picture.pixels())
    colours.insert(static_cast<uint32_t>(c.r) << 16 | c.g << 8 | c.b);
  EXPECT_GT(colours.size(), 200u);  // art and text, not a cleared screen

  // Upright: sky along the top row, ground along the bottom one.
  const Color32 sky = Colours::kSky.ToColor32();
  for (int x = 0; x < 1280; x += 160) {
    EXPECT_TRUE(test::Near(picture.GetPixel(x, 719), sky)) << x;
    EXPECT_FALSE(test::Near(picture.GetPixel(x, 0), sky, 40)) << x;
  }

  // The ground piece shows its own picture where it stands: the same colours, texel for texel.
  const float ppu = ArtLibrary::PixelsPerUnitFor(DemoBoard::kCameraSize);
  ASSERT_FLOAT_EQ(ppu, 72.0f);
  const DemoBoard::Piece& fill = DemoBoard::kGroundFill;
  const auto sprite = ArtLibrary::Get(fill.art, ppu, fill.pivot);
  ASSERT_TRUE(sprite);
  for (const glm::vec2 uv : {glm::vec2(0.5f, 0.3f), glm::vec2(0.2f, 0.5f), glm::vec2(0.8f, 0.8f)}) {
    const glm::vec2 texel = uv * glm::vec2(sprite->rect.z, sprite->rect.w);
    const Color32 expected =
        sprite->texture->GetPixel(static_cast<int>(texel.x), static_cast<int>(texel.y));
    const glm::vec2 world = fill.position + (uv - fill.pivot) * sprite->worldSize();
    EXPECT_TRUE(test::Near(At(picture, world), expected, 8)) << uv.x << "," << uv.y;
  }

  // Two lines of labels, one under the other, written in the art's ink at the top: each
  // line's middle crosses the ink of its letters.
  const float line = DemoBoard::kLabelSize * FontLibrary::Shared().lineHeight();
  for (const float y : {DemoBoard::kLabelsTop - line / 2,
                        DemoBoard::kLabelsTop - line * 1.5f - DemoBoard::kLabelGap}) {
    int ink = 0;
    for (float x = -6.0f; x < 6.0f; x += 1.0f / 72.0f)
      ink += test::Near(At(picture, {x, y}), Colours::kInk.ToColor32(), 24);
    EXPECT_GT(ink, 40) << y;
  }
}

TEST_F(DemoScreenshotTest, ABadScriptLineStopsTheRunWithItsLineNumber) {
  EXPECT_NE(Run("frames 2\n\nwiggle 3\nquit\n"), 0);
  EXPECT_NE(Output().find("script.txt:3: unknown command \"wiggle\""), std::string::npos)
      << Output();
  // And a screenshot that cannot be written stops the game too.
  EXPECT_NE(Run("frames 1\nscreenshot " + (dataDir() / "no" / "x.png").string() + "\nwait 600\n"),
            0);
  EXPECT_NE(Output().find("script.txt:2: "), std::string::npos) << Output();
}

}  // namespace
}  // namespace lm
