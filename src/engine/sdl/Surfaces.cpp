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

}  // namespace lm
