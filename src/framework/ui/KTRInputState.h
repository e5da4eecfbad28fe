#pragma once

namespace lm {

// The two phases of a press.
enum class KTRInputState { down = 0, up = 1 };

}  // namespace lm
