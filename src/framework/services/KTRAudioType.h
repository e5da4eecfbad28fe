#pragma once

namespace lm {

// Which of the two volumes of the settings applies to a sound.
enum class KTRAudioType { music = 0, sfx = 1 };

}  // namespace lm
