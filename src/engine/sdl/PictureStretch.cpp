#include "engine/render/PictureStretch.h"

#include <SDL.h>

namespace lm {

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
