#pragma once

namespace lm {

// What an animation or a tween does at the end of its run: stop, start again, or turn back.
enum class KTRAnimWrapMode { once = 0, loop = 1, pingPong = 2 };

}  // namespace lm
