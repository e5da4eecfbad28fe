#pragma once

#include <memory>

struct SDL_Surface;

namespace lm {

class Texture2D;

// Between the engine's pictures and SDL surfaces (both top row first). The surface is RGBA32 and
// belongs to the caller.
SDL_Surface* SurfaceFromTexture(const Texture2D& texture);
// Any surface format; null when the surface cannot be converted.
std::shared_ptr<Texture2D> TextureFromSurface(SDL_Surface* surface);

}  // namespace lm
