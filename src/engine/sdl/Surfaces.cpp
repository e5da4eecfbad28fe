#include "engine/sdl/Surfaces.h"

#include <SDL.h>

#include <cstring>

#include "engine/render/Texture2D.h"

namespace lm {

SDL_Surface* SurfaceFromTexture(const Texture2D& texture) {
  const int w = texture.width();
  const int h = texture.height();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return nullptr;
  const Color32* pixels = texture.pixels().data();
  for (int row = 0; row < h; ++row) {
    std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(row) * surface->pitch,
                pixels + static_cast<size_t>(row) * static_cast<size_t>(w),
                static_cast<size_t>(w) * sizeof(Color32));
  }
  return surface;
}

std::shared_ptr<Texture2D> TextureFromSurface(SDL_Surface* surface) {
  if (surface == nullptr) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (rgba == nullptr) return nullptr;
  auto texture = std::make_shared<Texture2D>(rgba->w, rgba->h);
  Color32* pixels = texture->mutablePixels().data();
  for (int row = 0; row < rgba->h; ++row) {
    std::memcpy(pixels + static_cast<size_t>(row) * static_cast<size_t>(rgba->w),
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch,
                static_cast<size_t>(rgba->w) * sizeof(Color32));
  }
  SDL_FreeSurface(rgba);
  texture->Apply();
  return texture;
}

std::vector<Color32> StretchAsDrawn(const std::vector<Color32>& pixels, int width, int height,
                                    int newWidth, int newHeight) {
  std::vector<Color32> out(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight));
  // The channels are stretched alike, whatever their order.
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<Color32*>(pixels.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), newWidth, newHeight, 32,
                                                       newWidth * 4, SDL_PIXELFORMAT_RGBA32);
  if (from != nullptr && to != nullptr) SDL_SoftStretchLinear(from, nullptr, to, nullptr);
  SDL_FreeSurface(from);
  SDL_FreeSurface(to);
  return out;
}

}  // namespace lm
