#pragma once

namespace lm {

// Which end of a slider's rail stands for the value 1.
enum class SliderMaxSide {
  positive = 0,  // value 1 at maxX
  negative = 1,  // value 1 at minX
};

}  // namespace lm
