#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <fmt/format.h>
#include <unistd.h>

#include "content/ArtLibrary.h"
#include "engine/core/Application.h"
#include "engine/render/SvgImage.h"
#include "support/RenderTest.h"

namespace lm {
namespace {

const std::string kArt = std::string(LM_TEST_DATA_DIR) + "/art/";
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

class ArtLibraryTest : public test::RenderTest {};

TEST_F(ArtLibraryTest, AFileBecomesASpriteOfItsWorldSizeAtTheScreensResolutionUpright) {
  const float ppu = ArtLibrary::PixelsPerUnitFor(12.0f);
  EXPECT_FLOAT_EQ(ppu, 30.0f);  // 720 rows show 24 units
  const auto sprite = ArtLibrary::Load(kArt + "quarters.svg", ppu);
  ASSERT_TRUE(sprite);
  const Texture2D& t = *sprite->texture;
  EXPECT_EQ(t.width(), 60);
  EXPECT_EQ(t.height(), 30);
  EXPECT_EQ(sprite->worldSize(), glm::vec2(2.0f, 1.0f));
  // The file's lower half is red and blue, its upper half green; row 0 is the bottom.
  EXPECT_TRUE(test::Near(t.GetPixel(10, 5), kRed));
  EXPECT_TRUE(test::Near(t.GetPixel(50, 5), kBlue));
  EXPECT_TRUE(test::Near(t.GetPixel(30, 25), kGreen));

  // Drawn through a camera, it stands the same way on screen.
  Camera* camera = MakeCamera(12.0f);
  auto* sr = MakeSprite(sprite->texture, 1.0f, {3, 3, 0});
  sr->sprite = sprite;
  const Texture2D frame = Frame();
  EXPECT_TRUE(test::Near(At(frame, *camera, {2.5f, 2.75f, 0}), kRed));
  EXPECT_TRUE(test::Near(At(frame, *camera, {3.5f, 2.75f, 0}), kBlue));
  EXPECT_TRUE(test::Near(At(frame, *camera, {3.0f, 3.25f, 0}), kGreen));
}

TEST_F(ArtLibraryTest, EachSizeIsMadeOnceAndNearbySizesShareAPicture) {
  const auto a = ArtLibrary::Load(kArt + "quarters.svg", 40.0f);
  EXPECT_EQ(ArtLibrary::Load(kArt + "quarters.svg", 40.3f), a);
  const auto big = ArtLibrary::Load(kArt + "quarters.svg", 80.0f);
  ASSERT_TRUE(big);
  EXPECT_NE(big, a);
  EXPECT_EQ(big->texture->width(), 160);
  EXPECT_EQ(big->worldSize(), a->worldSize());
  const auto pivoted = ArtLibrary::Load(kArt + "quarters.svg", 40.0f, {0.5f, 0.0f});
  EXPECT_NE(pivoted, a);
  EXPECT_EQ(pivoted->pivot, glm::vec2(0.5f, 0.0f));
}

TEST_F(ArtLibraryTest, MissingOrUnusableFilesGiveAStandInAndSaySo) {
  const auto expectStandIn = [](const std::shared_ptr<Sprite>& sprite) {
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->worldSize(), glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(sprite->texture->GetPixel(0, 0), ArtLibrary::kStandInColour);
    EXPECT_EQ(sprite->texture->GetPixel(8, 0), (Color32{0, 0, 0, 255})) << "a checkerboard";
  };
  expectStandIn(ArtLibrary::Load(kArt + "nothing-here.svg", 30.0f));
  EXPECT_EQ(log_.Count(LogType::Error, "nothing-here.svg cannot be read"), 1);
  expectStandIn(ArtLibrary::Load(kArt + "no-view-box.svg", 30.0f));
  EXPECT_EQ(log_.Count(LogType::Error, "no usable view box"), 1);
  expectStandIn(ArtLibrary::Get("not-in-the-set", 30.0f));
  EXPECT_EQ(log_.Count(LogType::Error, "assets/art/not-in-the-set.svg is missing"), 1);
}

TEST_F(ArtLibraryTest, ArtAskedForAgainByNameComesFromTheCacheWithoutLookingForItsFile) {
  // A file in the game's folder, named from its folder of art, that goes once it has been read.
  const std::string probe = fmt::format("art-cache-probe-{}", getpid());
  const std::string name = "../../" + probe;
  ASSERT_TRUE(Application::FindBundledFile("assets/art/" + name + ".svg").empty());
  // The game's folder, which the bundled files are found in (beside the binary natively).
  const std::filesystem::path game =
      std::filesystem::path(Application::FindBundledFile("assets/settings/build.json"))
          .parent_path()
          .parent_path()
          .parent_path();
  const std::filesystem::path file = game / (probe + ".svg");
  std::filesystem::copy_file(kArt + "quarters.svg", file,
                             std::filesystem::copy_options::overwrite_existing);
  const auto first = ArtLibrary::Get(name, 30.0f);
  std::filesystem::remove(file);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->texture->width(), 60);
  EXPECT_EQ(ArtLibrary::Get(name, 30.2f), first) << "the same size, asked for again";
  EXPECT_EQ(log_.Count(LogType::Error), 0);
  const auto bigger = ArtLibrary::Get(name, 60.0f);
  EXPECT_EQ(log_.Count(LogType::Error, "is missing"), 1) << "a new size looks for the file";
  EXPECT_EQ(bigger->texture->GetPixel(0, 0), ArtLibrary::kStandInColour);
}

TEST(SvgImageTest, ViewBoxesAreReadFromTheRootElementOnly) {
  struct Case {
    const char* svg;
    bool found;
    glm::vec4 box;
  };
  const Case cases[] = {
      {R"(<svg viewBox="0 0 100 250">)", true, {0, 0, 100, 250}},
      {R"(<svg a="1" viewBox='-5,10 20.5  40'>)", true, {-5, 10, 20.5f, 40}},
      {R"(<svg viewBox="0 0 0 10">)", false, {}},
      {R"(<svg viewBox="0 0 10">)", false, {}},
      {R"(<svg viewBox="0 0 10 10 4">)", false, {}},
      {R"(<svg width="10"><g viewBox="0 0 5 5"/></svg>)", false, {}},
      {"not a picture", false, {}},
  };
  for (const Case& c : cases) {
    const auto box = SvgImage::ViewBox(c.svg);
    EXPECT_EQ(box.has_value(), c.found) << c.svg;
    EXPECT_EQ(box.value_or(glm::vec4(0.0f)), c.box) << c.svg;
  }
}

}  // namespace
}  // namespace lm
