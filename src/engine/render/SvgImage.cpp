#include "engine/render/SvgImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/NumberText.h"
#include "engine/render/Png.h"
#include "engine/sdl/Surfaces.h"

namespace lm {
namespace {

bool IsSeparator(char c) {
  return c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

std::optional<glm::vec4> SvgImage::ViewBox(std::string_view svg) {
  const size_t root = svg.find("<svg");
  if (root == std::string_view::npos) return std::nullopt;
  const size_t rootEnd = svg.find('>', root);
  const std::string_view tag =
      svg.substr(root, rootEnd == std::string_view::npos ? rootEnd : rootEnd - root);
  const size_t attr = tag.find("viewBox");
  if (attr == std::string_view::npos) return std::nullopt;
  const size_t open = tag.find_first_of("\"'", attr);
  if (open == std::string_view::npos) return std::nullopt;
  const size_t close = tag.find(tag[open], open + 1);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view value = tag.substr(open + 1, close - open - 1);
  float n[4];
  const char* p = value.data();
  const char* end = value.data() + value.size();
  for (float& v : n) {
    while (p < end && IsSeparator(*p))
      ++p;
    const auto read = NumberText::ReadFloat({p, static_cast<size_t>(end - p)});
    if (!read || !std::isfinite(read->value)) return std::nullopt;
    v = read->value;
    p += read->length;
  }
  while (p < end && IsSeparator(*p))
    ++p;
  if (p != end || n[2] <= 0.0f || n[3] <= 0.0f) return std::nullopt;
  return glm::vec4(n[0], n[1], n[2], n[3]);
}

std::shared_ptr<Texture2D> SvgImage::Rasterize(std::string_view svg, int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxPngSide || height > kMaxPngSide) {
    Debug::LogError(fmt::format("An SVG picture of {}x{} pixels is not made", width, height));
    return nullptr;
  }
  SDL_RWops* data = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* surface = data != nullptr ? IMG_LoadSizedSVG_RW(data, width, height) : nullptr;
  if (data != nullptr) SDL_RWclose(data);
  if (surface == nullptr) {
    Debug::LogError(fmt::format("The SVG picture could not be read: {}", IMG_GetError()));
    return nullptr;
  }
  // The loader may round its picture up by a pixel; the drawing starts at the top-left corner,
  // so cutting the asked size from there keeps all of it.
  if (surface->w != width || surface->h != height) {
    SDL_Surface* exact =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (exact != nullptr) {
      SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(surface, nullptr, exact, nullptr);
    }
    SDL_FreeSurface(surface);
    surface = exact;
  }
  std::shared_ptr<Texture2D> texture = TextureFromSurface(surface);
  SDL_FreeSurface(surface);
  return texture;
}

}  // namespace lm
