#pragma once

#include "engine/render/Color.h"

namespace lm {

// The colours that the game's screens share, picked to go with the art.
struct Colours {
  static constexpr Color kInk{0.176f, 0.106f, 0.239f, 1.0f};  // the art's outline colour
  static constexpr Color kSky{0.56f, 0.83f, 1.0f, 1.0f};      // behind every screen
  static constexpr Color kErrorInk{0.78f, 0.16f, 0.18f, 1.0f};
  static constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.45f};  // over what a dialog covers
};

}  // namespace lm
