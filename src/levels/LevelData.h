#pragma once

#include <memory>
#include <optional>
#include <string>

namespace lm {

class Texture2D;

// One level, as a value: copied on every assignment, call and return. A text that is none
// (std::nullopt) differs from an empty one; a default record has all four fields none.
struct LevelData {
  std::optional<std::string> sName;
  std::shared_ptr<Texture2D> texThumb;  // the decoded thumbnail, owned by the records holding it
  std::optional<std::string> sTexData;  // line 1 of the file: the thumbnail's PNG bytes as JSON
  std::optional<std::string> sLvlData;  // line 2 of the file: the pieces as JSON
};

}  // namespace lm
