#pragma once

#include <string>
#include <utility>
#include <vector>

namespace lm {

// Moves an Animator from `from` (none: from any other state) to `to` as soon as every bool
// parameter named in `conditions` has the value given with it.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<std::pair<std::string, bool>> conditions;
};

}  // namespace lm
