#pragma once

#include <vector>

#include "engine/render/Color.h"

namespace lm {

// `pixels` (width x height, top row first) stretched to the new size as the renderer stretches
// a picture it draws with linear filtering, so that the result drawn 1:1 looks the same as the
// picture drawn stretched. Touches no shared state: safe on any thread.
std::vector<Color32> StretchAsDrawn(const std::vector<Color32>& pixels, int width, int height,
                                    int newWidth, int newHeight);

}  // namespace lm
