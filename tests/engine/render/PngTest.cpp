#include <gtest/gtest.h>

#include <vector>

#include <png.h>

#include "engine/render/Png.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

class PngTest : public test::EngineTest {};

TEST_F(PngTest, RoundTripKeepsPixelsAndStoresTheTopRowFirst) {
  Texture2D tex(3, 2);
  tex.SetPixel(0, 0, {255, 0, 0, 255});  // bottom left
  tex.SetPixel(2, 1, {0, 0, 255, 128});  // top right
  const std::vector<uint8_t> png = EncodeToPNG(tex);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[0], 137);
  EXPECT_EQ(png[1], 'P');

  Texture2D back(1, 1);
  ASSERT_TRUE(LoadImage(back, png));
  EXPECT_EQ(back.width(), 3);
  EXPECT_EQ(back.height(), 2);
  EXPECT_EQ(back.pixels(), tex.pixels());

  // Read as a file without our row order: the first row in it is our top row.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> raw(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, raw.data(), 0, nullptr));
  EXPECT_EQ(raw[2 * 4 + 2], 255) << "top-right pixel is blue and comes first";
  EXPECT_EQ(raw[3 * 4 + 0], 255) << "bottom-left pixel is red and comes in the second row";
}

TEST_F(PngTest, BrokenOrHugeDataGivesNoPictureAndAnError) {
  Texture2D tex(2, 2);
  const std::vector<uint8_t> garbage = {137, 80, 78, 71, 1, 2, 3};
  EXPECT_FALSE(LoadImage(tex, garbage));
  EXPECT_FALSE(LoadImage(tex, {}));
  // A valid header announcing 5000 x 1 pixels.
  Texture2D wide(5000, 1);
  const std::vector<uint8_t> png = EncodeToPNG(wide);
  EXPECT_FALSE(LoadImage(tex, png));
  EXPECT_EQ(tex.width(), 2) << "the texture is left as it was";
  EXPECT_EQ(log_.Count(LogType::Error, "PNG"), 3);
}

}  // namespace
}  // namespace lm
