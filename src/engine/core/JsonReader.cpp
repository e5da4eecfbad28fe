#include "engine/core/JsonReader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace lm {
namespace {

// The library's tree builder with our number rule. It is driven by our own grammar loop below,
// which calls these members on this type, so hiding the base's ones is enough.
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

using Lexer = nlohmann::detail::lexer<Json, nlohmann::detail::iterator_input_adapter<const char*>>;
using Token = Lexer::token_type;
constexpr size_t kUnknownSize = static_cast<size_t>(-1);

// The library's own parser refuses a number beyond the range of a double as a parse error, so
// the grammar is walked here, on the library's lexer, with the tree builder above.
class Parser {
 public:
  Parser(std::string_view text, Json& root)
      : lexer_(nlohmann::detail::input_adapter(text.data(), text.data() + text.size())),
        builder_(root) {}

  bool Run() {
    Token token = lexer_.scan();
    for (;;) {
      // `token` starts a value.
      if (token == Token::begin_array || token == Token::begin_object) {
        const bool array = token == Token::begin_array;
        if (open_.size() == JsonReader::kMaxDepth) return false;
        array ? builder_.start_array(kUnknownSize) : builder_.start_object(kUnknownSize);
        token = lexer_.scan();
        if (token != (array ? Token::end_array : Token::end_object)) {
          open_.push_back(array);
          if (!array && !Key(token)) return false;
          continue;
        }
        array ? builder_.end_array() : builder_.end_object();
      } else if (!Scalar(token)) {
        return false;
      }
      // A value is complete: close the containers that end here, up to the next value.
      for (;;) {
        token = lexer_.scan();
        if (open_.empty()) return token == Token::end_of_input;
        if (token == Token::value_separator) {
          token = lexer_.scan();
          if (!open_.back() && !Key(token)) return false;
          break;
        }
        if (token != (open_.back() ? Token::end_array : Token::end_object)) return false;
        open_.back() ? builder_.end_array() : builder_.end_object();
        open_.pop_back();
      }
    }
  }

 private:
  // `token` should be a member's key; on true, `token` starts the member's value.
  bool Key(Token& token) {
    if (token != Token::value_string) return false;
    builder_.key(lexer_.get_string());
    if (lexer_.scan() != Token::name_separator) return false;
    token = lexer_.scan();
    return true;
  }

  bool Scalar(Token token) {
    switch (token) {
      case Token::value_string:
        return builder_.string(lexer_.get_string());
      case Token::value_unsigned:
        return builder_.number_unsigned(lexer_.get_number_unsigned());
      case Token::value_integer:
        return builder_.number_integer(lexer_.get_number_integer());
      case Token::value_float:
        // Beyond the range of a double the lexer gives an infinity, which is kept.
        return builder_.number_float(lexer_.get_number_float(), lexer_.get_string());
      case Token::literal_true:
        return builder_.boolean(true);
      case Token::literal_false:
        return builder_.boolean(false);
      case Token::literal_null:
        return builder_.null();
      default:
        return false;
    }
  }

  Lexer lexer_;
  TreeBuilder builder_;
  std::vector<bool> open_;  // the containers being read, innermost last; true for an array
};

}  // namespace

std::optional<Json> JsonReader::Parse(std::string_view text) {
  // The lexer takes a NUL byte for the end of the input; JSON has no place for one.
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  Json root;
  if (!Parser(text, root).Run()) return std::nullopt;
  return root;
}

}  // namespace lm
