#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "engine/text/FontStyle.h"

struct _TTF_Font;
struct SDL_Surface;

namespace lm {

// The game's font, DejaVu Sans (Latin and Cyrillic), shipped next to the binary and read with
// SDL2_ttf. Text is measured in ems (1 = the font size), at one reference size, so that a
// layout does not depend on the resolution it is later drawn at; drawing rasterises runs at the
// pixel size the screen needs. One library per process; it needs no display.
//
// A page ships the font cut to the letters it usually needs; a text with a letter the cut font
// lacks asks once for the whole font (fonts/full/), and is measured and drawn with it once it is
// there.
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

  // Where the whole fonts come from when the shipped ones lack a letter: `fetch` is called once,
  // and puts them into fonts/full/ in its own time. Without one, no text is checked for letters.
  void SetWholeFontSource(std::function<void()> fetch);
  // Changes when the faces that draw some texts change: what was drawn before is stale.
  uint64_t facesVersion() const { return facesVersion_; }

  static constexpr int kReferencePixels = 64;
  static constexpr int kMaxPixelsPerEm = 512;

 private:
  FontLibrary() = default;
  _TTF_Font* Font(int pixelsPerEm, FontStyle style, bool whole = false);
  // The font for `utf8`: the shipped one, or the whole one where that lacks a letter of it.
  _TTF_Font* FontFor(std::string_view utf8, int pixelsPerEm, FontStyle style);
  bool WholeFontsArrived();

  bool opened_ = false;
  bool ok_ = false;
  std::string path_;
  std::string boldPath_;   // empty: the regular face is emboldened
  std::string wholePath_;  // empty until the whole fonts are there
  std::string wholeBoldPath_;
  std::function<void()> fetchWholeFonts_;
  bool wholeFontsAsked_ = false;
  uint64_t facesVersion_ = 0;
  std::map<std::tuple<int, FontStyle, bool>, _TTF_Font*> fonts_;
  // Widths in ems by style (bold, italic as bits) and text.
  std::unordered_map<std::string, float> widths_[4];
};

}  // namespace lm
