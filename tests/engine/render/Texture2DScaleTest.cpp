#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Texture2D.h"

namespace lm {
namespace {

Texture2D Filled(int width, int height, const std::vector<Color32>& pixels) {
  Texture2D tex(width, height);
  tex.SetPixels(pixels);
  return tex;
}

TEST(Texture2DScaleTest, HalvingASideAveragesEachPairAndTheSameSizeChangesNothing) {
  // Bottom row first.
  Texture2D tex = Filled(4, 2,
                         {{0, 0, 0, 255},
                          {100, 10, 0, 255},
                          {200, 20, 0, 0},
                          {255, 30, 0, 0},
                          {50, 0, 100, 255},
                          {150, 10, 100, 255},
                          {200, 20, 200, 0},
                          {255, 30, 200, 0}});
  const std::vector<Color32> before = tex.pixels();
  tex.ScaleBilinear(4, 2);
  EXPECT_EQ(tex.pixels(), before);

  tex.ScaleBilinear(2, 1);
  ASSERT_EQ(tex.width(), 2);
  ASSERT_EQ(tex.height(), 1);
  // Each new pixel is the mean of a 2 x 2 block, rounded.
  EXPECT_EQ(tex.GetPixel(0, 0), (Color32{75, 5, 50, 255}));
  EXPECT_EQ(tex.GetPixel(1, 0), (Color32{228, 25, 100, 0}));
}

TEST(Texture2DScaleTest, GrowingBlendsBetweenNeighboursAndClampsAtTheEdges) {
  Texture2D tex = Filled(2, 1, {{0, 0, 0, 255}, {200, 100, 40, 255}});
  tex.ScaleBilinear(4, 3);
  ASSERT_EQ(tex.width(), 4);
  ASSERT_EQ(tex.height(), 3);
  // New centres at 0.25, 0.75, 1.25, 1.75 old pixels: the outer ones lie beyond the old
  // centres and take the edge pixels, the inner ones a quarter and three quarters of the way.
  const std::vector<Color32> row = {
      {0, 0, 0, 255}, {50, 25, 10, 255}, {150, 75, 30, 255}, {200, 100, 40, 255}};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(tex.GetPixel(x, y), row[static_cast<size_t>(x)]) << x << "," << y;
  }
}

TEST(Texture2DScaleTest, AnEvenColourStaysEvenAtAnySizeAndABadSizeIsRefused) {
  Texture2D tex(720, 360);
  for (Color32& p : tex.mutablePixels())
    p = {12, 200, 90, 255};
  tex.ScaleBilinear(512, 256);
  ASSERT_EQ(tex.pixels().size(), 512u * 256u);
  for (const Color32& p : tex.pixels())
    ASSERT_EQ(p, (Color32{12, 200, 90, 255}));
  EXPECT_THROW(tex.ScaleBilinear(0, 10), std::invalid_argument);
  EXPECT_EQ(tex.width(), 512);
}

}  // namespace
}  // namespace lm
