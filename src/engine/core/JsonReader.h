#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace lm {

using Json = nlohmann::json;

// Reads JSON text. A number written without a fraction part comes back as a 64-bit integer
// (also when written with an exponent, such as 1e3, as long as its value is whole and fits);
// any other number as a 64-bit float.
class JsonReader {
 public:
  // The value, or none when the text is not JSON.
  static std::optional<Json> Parse(std::string_view text);
};

}  // namespace lm
