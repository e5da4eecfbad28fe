#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/sdl/FontLibrary.h"

namespace lm {
namespace {

// The font lacks Chinese characters: measuring or drawing a text with one asks the source for
// the whole font, once however often; a text the font covers, in any of its scripts, never does.
TEST(FontLibraryTest, OnlyALetterTheFontLacksAsksOnceForTheWholeFont) {
  FontLibrary& fonts = FontLibrary::Shared();
  ASSERT_TRUE(fonts.available());
  int asked = 0;
  fonts.SetWholeFontSource([&asked] { ++asked; });
  for (const char* covered : {"Hill top", "Zoë à Łódź", "Привет", "  \t"})
    fonts.MeasureWidth(covered, {});
  EXPECT_EQ(asked, 0);
  const char* lacking = "Hill 漢字";
  EXPECT_GT(fonts.MeasureWidth(lacking, {}), 0.0f) << "drawn meanwhile, with boxes";
  fonts.MeasureWidth(lacking, {.bold = true});
  SDL_FreeSurface(fonts.RenderRun(lacking, {}, 32));
  EXPECT_EQ(asked, 1);
  fonts.SetWholeFontSource(nullptr);
}

}  // namespace
}  // namespace lm
