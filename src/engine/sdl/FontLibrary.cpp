#include "engine/sdl/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <unicode/utf8.h>

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace lm {
namespace {

constexpr const char* kFontFile = "fonts/DejaVuSans.ttf";
constexpr const char* kBoldFontFile = "fonts/DejaVuSans-Bold.ttf";
constexpr const char* kWholeFontFile = "fonts/full/DejaVuSans.ttf";
constexpr const char* kWholeBoldFontFile = "fonts/full/DejaVuSans-Bold.ttf";
// Rasterised sizes kept open at once; the reference fonts always stay.
constexpr size_t kMaxOpenFonts = 24;
// Texts whose widths are remembered per style, before they are all forgotten.
constexpr size_t kMaxWidths = 4096;

int TtfStyle(FontStyle style, bool boldFace) {
  return (style.bold && !boldFace ? TTF_STYLE_BOLD : 0) | (style.italic ? TTF_STYLE_ITALIC : 0);
}

// Whether the font draws every character of the text (white space and ill-formed bytes aside).
bool Covers(TTF_Font* font, std::string_view utf8) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
  const auto length = static_cast<int32_t>(utf8.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    if (c > 0x20 && TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)) == 0) return false;
  }
  return true;
}

}  // namespace

FontLibrary& FontLibrary::Shared() {
  static FontLibrary library;
  return library;
}

FontLibrary::~FontLibrary() {
  for (auto& [key, font] : fonts_)
    TTF_CloseFont(font);
  if (opened_ && ok_) TTF_Quit();
}

bool FontLibrary::available() {
  if (opened_) return ok_;
  opened_ = true;
  if (TTF_Init() != 0) {
    Debug::LogError(fmt::format("Fonts are not available: {}", TTF_GetError()));
    return false;
  }
  path_ = Application::FindBundledFile(kFontFile);
  if (path_.empty()) {
    Debug::LogError(fmt::format("The font {} is missing next to the game", kFontFile));
    TTF_Quit();
    return false;
  }
  boldPath_ = Application::FindBundledFile(kBoldFontFile);
  ok_ = true;
  if (Font(kReferencePixels, {}) == nullptr) {
    ok_ = false;
    TTF_Quit();
  }
  return ok_;
}

_TTF_Font* FontLibrary::Font(int pixelsPerEm, FontStyle style, bool whole) {
  if (!available()) return nullptr;
  pixelsPerEm = std::clamp(pixelsPerEm, 1, kMaxPixelsPerEm);
  const auto key = std::make_tuple(pixelsPerEm, style, whole);
  if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  if (fonts_.size() >= kMaxOpenFonts) {
    std::erase_if(fonts_, [](auto& entry) {
      if (std::get<0>(entry.first) == kReferencePixels) return false;
      TTF_CloseFont(entry.second);
      return true;
    });
  }
  const std::string& bold = whole ? wholeBoldPath_ : boldPath_;
  const bool boldFace = style.bold && !bold.empty();
  const std::string& path = boldFace ? bold : whole ? wholePath_ : path_;
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelsPerEm);
  if (font == nullptr) {
    Debug::LogError(fmt::format("The font {} could not be opened: {}", path, TTF_GetError()));
    return nullptr;
  }
  TTF_SetFontStyle(font, TtfStyle(style, boldFace));
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  fonts_.emplace(key, font);
  return font;
}

void FontLibrary::SetWholeFontSource(std::function<void()> fetch) {
  fetchWholeFonts_ = std::move(fetch);
  wholeFontsAsked_ = false;
}

bool FontLibrary::WholeFontsArrived() {
  if (!wholePath_.empty()) return true;
  wholePath_ = Application::FindBundledFile(kWholeFontFile);
  if (wholePath_.empty()) return false;
  wholeBoldPath_ = Application::FindBundledFile(kWholeBoldFontFile);
  // Texts measured and drawn with boxes for the letters that have now come.
  for (auto& widths : widths_)
    widths.clear();
  ++facesVersion_;
  return true;
}

_TTF_Font* FontLibrary::FontFor(std::string_view utf8, int pixelsPerEm, FontStyle style) {
  TTF_Font* font = Font(pixelsPerEm, style);
  if (font == nullptr || !fetchWholeFonts_ || Covers(font, utf8)) return font;
  if (!WholeFontsArrived()) {
    if (!wholeFontsAsked_) {
      wholeFontsAsked_ = true;
      Debug::Log("A text has letters the shipped font lacks: fetching the whole font");
      fetchWholeFonts_();
    }
    return font;
  }
  TTF_Font* whole = Font(pixelsPerEm, style, true);
  return whole != nullptr ? whole : font;
}

float FontLibrary::MeasureWidth(std::string_view utf8, FontStyle style) {
  if (utf8.empty()) return 0.0f;
  TTF_Font* font = FontFor(utf8, kReferencePixels, style);
  if (font == nullptr) return 0.0f;
  std::unordered_map<std::string, float>& widths =
      widths_[(style.bold ? 1 : 0) | (style.italic ? 2 : 0)];
  std::string text(utf8);
  if (const auto it = widths.find(text); it != widths.end()) return it->second;
  int w = 0;
  int h = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0.0f;
  if (widths.size() >= kMaxWidths) widths.clear();
  const float width = static_cast<float>(w) / kReferencePixels;
  widths.emplace(std::move(text), width);
  return width;
}

float FontLibrary::lineHeight() {
  TTF_Font* font = Font(kReferencePixels, {});
  return font == nullptr ? 0.0f : static_cast<float>(TTF_FontLineSkip(font)) / kReferencePixels;
}

float FontLibrary::ascent() {
  TTF_Font* font = Font(kReferencePixels, {});
  return font == nullptr ? 0.0f : static_cast<float>(TTF_FontAscent(font)) / kReferencePixels;
}

SDL_Surface* FontLibrary::RenderRun(std::string_view utf8, FontStyle style, int pixelsPerEm) {
  if (utf8.empty()) return nullptr;
  TTF_Font* font = FontFor(utf8, pixelsPerEm, style);
  if (font == nullptr) return nullptr;
  const std::string text(utf8);
  return TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
}

}  // namespace lm
