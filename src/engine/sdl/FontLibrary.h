#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/text/FontStyle.h"

struct _TTF_Font;
struct SDL_Surface;

namespace lm {

// The game's font, DejaVu Sans (Latin and Cyrillic), shipped next to the binary and read with
// SDL2_ttf. Text is measured in ems (1 = the font size), at one reference size, so that a
// layout does not depend on the resolution it is later drawn at; drawing rasterises runs at the
// pixel size the screen needs. One library per process; it needs no display.
class FontLibrary {
 public:
  static FontLibrary& Shared();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // False when the font could not be found or opened (logged once); text then measures and
  // draws as nothing.
  bool available();

  // Remembered per text and style: fitting a label measures the same words at each size it
  // tries, and a screen lays the same texts out again on every new layout.
  float MeasureWidth(std::string_view utf8, FontStyle style);  // ems
  float lineHeight();                                          // distance between lines, ems
  float ascent();                                              // ems above the baseline

  // The run in white with its alpha, at `pixelsPerEm` pixels per em (ARGB8888, owned by the
  // caller), or null for an empty run or when the font is missing.
  SDL_Surface* RenderRun(std::string_view utf8, FontStyle style, int pixelsPerEm);

  static constexpr int kReferencePixels = 64;
  static constexpr int kMaxPixelsPerEm = 512;

 private:
  FontLibrary() = default;
  _TTF_Font* Font(int pixelsPerEm, FontStyle style);

  bool opened_ = false;
  bool ok_ = false;
  std::string path_;
  std::string boldPath_;  // empty: the regular face is emboldened
  std::map<std::pair<int, FontStyle>, _TTF_Font*> fonts_;
  // Widths in ems by style (bold, italic as bits) and text.
  std::unordered_map<std::string, float> widths_[4];
};

}  // namespace lm
