#pragma once

#include <memory>
#include <vector>

#include "engine/render/Color.h"

struct SDL_Surface;

namespace lm {

class Texture2D;

// Between the engine's pictures and SDL surfaces (both top row first). The surface is RGBA32 and
// belongs to the caller.
SDL_Surface* SurfaceFromTexture(const Texture2D& texture);
// Any surface format; null when the surface cannot be converted.
std::shared_ptr<Texture2D> TextureFromSurface(SDL_Surface* surface);
// `pixels` (width x height, top row first) stretched to the new size as the renderer stretches
// a picture it draws with linear filtering, so that the result drawn 1:1 looks the same as the
// picture drawn stretched. Touches no shared state: safe on any thread.
std::vector<Color32> StretchAsDrawn(const std::vector<Color32>& pixels, int width, int height,
                                    int newWidth, int newHeight);

}  // namespace lm
