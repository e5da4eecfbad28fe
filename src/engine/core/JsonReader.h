#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace lm {

using Json = nlohmann::json;

// Reads JSON text. A number written without a fraction part comes back as a 64-bit integer
// (also when written with an exponent, such as 1e3, as long as its value is whole and fits);
// any other number as a 64-bit float, and one beyond the range of a double as an infinity of
// its sign, so that readers can refuse it as out of range rather than as "not JSON".
class JsonReader {
 public:
  // Arrays and objects nested deeper than this are refused: the game's own data needs three
  // levels, and turning a tree into text or copying it takes stack for every level.
  static constexpr size_t kMaxDepth = 64;

  // The value, or none when the text is not JSON (a NUL byte anywhere included) or nests
  // deeper than kMaxDepth.
  static std::optional<Json> Parse(std::string_view text);
};

}  // namespace lm
