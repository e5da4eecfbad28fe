#include "engine/core/JsonReader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace lm {
namespace {

// The library's tree builder with our number rule. The parser calls these members statically,
// so hiding the base's ones is enough.
class TreeBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  explicit TreeBuilder(Json& root) : json_sax_dom_parser(root, /*allow_exceptions=*/false) {}

  bool number_unsigned(Json::number_unsigned_t value) {
    if (value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
      return number_integer(static_cast<int64_t>(value));
    }
    return json_sax_dom_parser::number_float(static_cast<double>(value), {});
  }

  bool number_float(Json::number_float_t value, const std::string& text) {
    // The library writes the C locale's decimal point into `text`; any character other than
    // digits, signs and the exponent mark therefore means a fraction part.
    const bool hasFraction = text.find_first_not_of("0123456789+-eE") != std::string::npos;
    constexpr double kInt64End = 9223372036854775808.0;  // 2^63
    if (!hasFraction && std::trunc(value) == value && value >= -kInt64End && value < kInt64End) {
      return number_integer(static_cast<int64_t>(value));
    }
    return json_sax_dom_parser::number_float(value, text);
  }
};

}  // namespace

std::optional<Json> JsonReader::Parse(std::string_view text) {
  Json root;
  TreeBuilder builder(root);
  if (!Json::sax_parse(text, &builder) || builder.is_errored()) return std::nullopt;
  return root;
}

}  // namespace lm
