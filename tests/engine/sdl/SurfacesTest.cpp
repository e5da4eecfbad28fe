#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/Texture2D.h"
#include "engine/sdl/Surfaces.h"

namespace lm {
namespace {

// Cursor pictures and SVG art cross between the two row orders; a picture must keep its top.
TEST(SurfacesTest, PicturesKeepTheirTopRowOnTheWayToSdlAndBack) {
  Texture2D picture(3, 2);
  picture.SetPixel(0, 1, {255, 0, 0, 255});  // top left
  picture.SetPixel(2, 0, {0, 0, 255, 128});  // bottom right
  SDL_Surface* surface = SurfaceFromTexture(picture);
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(surface->w, 3);
  ASSERT_EQ(surface->h, 2);
  const auto* top = static_cast<const uint8_t*>(surface->pixels);
  EXPECT_EQ(top[0], 255);  // SDL's row 0 is the top: red comes first
  EXPECT_EQ(top[3], 255);
  const auto* bottom = top + surface->pitch;
  EXPECT_EQ(bottom[2 * 4 + 2], 255);
  EXPECT_EQ(bottom[2 * 4 + 3], 128);
  const auto back = TextureFromSurface(surface);
  SDL_FreeSurface(surface);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixels(), picture.pixels());
}

}  // namespace
}  // namespace lm
