#pragma once

#include <string>

namespace lm {

// An entity of the backend (such as a player's title account): its id and its type.
struct EntityKey {
  std::string Id;
  std::string Type;
};

}  // namespace lm
