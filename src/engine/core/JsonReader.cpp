#include "engine/core/JsonReader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lm {
namespace {

// The library's tree builder, told by the grammar loop below.
class TreeBuilder final : public JsonEvents {
 public:
  explicit TreeBuilder(Json& root) : dom_(root, /*allow_exceptions=*/false) {}

  bool BeginArray() override { return dom_.start_array(kUnknownSize); }
  bool EndArray() override { return dom_.end_array(); }
  bool BeginObject() override { return dom_.start_object(kUnknownSize); }
  bool EndObject() override { return dom_.end_object(); }
  bool Key(std::string& key) override { return dom_.key(key); }
  bool String(std::string& value) override { return dom_.string(value); }
  bool Integer(int64_t value) override { return dom_.number_integer(value); }
  bool Float(double value) override { return dom_.number_float(value, {}); }
  bool Boolean(bool value) override { return dom_.boolean(value); }
  bool Null() override { return dom_.null(); }

 private:
  static constexpr size_t kUnknownSize = static_cast<size_t>(-1);
  nlohmann::detail::json_sax_dom_parser<Json> dom_;
};

using Lexer = nlohmann::detail::lexer<Json, nlohmann::detail::iterator_input_adapter<const char*>>;
using Token = Lexer::token_type;

// The library's own parser refuses a number beyond the range of a double as a parse error, so
// the grammar is walked here, on the library's lexer, telling the events with our number rule.
class Parser {
 public:
  Parser(std::string_view text, JsonEvents& events)
      : lexer_(nlohmann::detail::input_adapter(text.data(), text.data() + text.size())),
        events_(events) {}

  bool Run() {
    Token token = lexer_.scan();
    for (;;) {
      // `token` starts a value.
      if (token == Token::begin_array || token == Token::begin_object) {
        const bool array = token == Token::begin_array;
        if (open_.size() == JsonReader::kMaxDepth) return false;
        if (!(array ? events_.BeginArray() : events_.BeginObject())) return false;
        token = lexer_.scan();
        if (token != (array ? Token::end_array : Token::end_object)) {
          open_.push_back(array);
          if (!array && !Key(token)) return false;
          continue;
        }
        if (!(array ? events_.EndArray() : events_.EndObject())) return false;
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
        if (!(open_.back() ? events_.EndArray() : events_.EndObject())) return false;
        open_.pop_back();
      }
    }
  }

 private:
  // `token` should be a member's key; on true, `token` starts the member's value.
  bool Key(Token& token) {
    if (token != Token::value_string) return false;
    if (!events_.Key(lexer_.get_string())) return false;
    if (lexer_.scan() != Token::name_separator) return false;
    token = lexer_.scan();
    return true;
  }

  bool Scalar(Token token) {
    switch (token) {
      case Token::value_string:
        return events_.String(lexer_.get_string());
      case Token::value_unsigned: {
        const uint64_t value = lexer_.get_number_unsigned();
        if (value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
          return events_.Integer(static_cast<int64_t>(value));
        return events_.Float(static_cast<double>(value));
      }
      case Token::value_integer:
        return events_.Integer(lexer_.get_number_integer());
      case Token::value_float: {
        // Beyond the range of a double the lexer gives an infinity, which is kept. The lexer
        // writes the C locale's decimal point into the number's text; any character other
        // than digits, signs and the exponent mark therefore means a fraction part.
        const double value = lexer_.get_number_float();
        const bool hasFraction =
            lexer_.get_string().find_first_not_of("0123456789+-eE") != std::string::npos;
        constexpr double kInt64End = 9223372036854775808.0;  // 2^63
        if (!hasFraction && std::trunc(value) == value && value >= -kInt64End && value < kInt64End)
          return events_.Integer(static_cast<int64_t>(value));
        return events_.Float(value);
      }
      case Token::literal_true:
        return events_.Boolean(true);
      case Token::literal_false:
        return events_.Boolean(false);
      case Token::literal_null:
        return events_.Null();
      default:
        return false;
    }
  }

  Lexer lexer_;
  JsonEvents& events_;
  std::vector<bool> open_;  // the containers being read, innermost last; true for an array
};

}  // namespace

std::optional<Json> JsonReader::Parse(std::string_view text) {
  Json root;
  TreeBuilder builder(root);
  if (!Walk(text, builder)) return std::nullopt;
  return root;
}

bool JsonReader::Walk(std::string_view text, JsonEvents& events) {
  // The lexer takes a NUL byte for the end of the input; JSON has no place for one.
  if (text.find('\0') != std::string_view::npos) return false;
  return Parser(text, events).Run();
}

}  // namespace lm
