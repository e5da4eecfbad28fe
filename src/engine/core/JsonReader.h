#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace lm {

using Json = nlohmann::json;

// What reading JSON text meets, in the order it meets it, for a reader that builds no tree.
// Numbers come as a tree would hold them (see JsonReader). Returning false stops the reading.
class JsonEvents {
 public:
  virtual ~JsonEvents() = default;
  virtual bool BeginArray() = 0;
  virtual bool EndArray() = 0;
  virtual bool BeginObject() = 0;
  virtual bool EndObject() = 0;
  // The text may be taken.
  virtual bool Key(std::string& key) = 0;
  virtual bool String(std::string& value) = 0;
  virtual bool Integer(int64_t value) = 0;
  virtual bool Float(double value) = 0;
  virtual bool Boolean(bool value) = 0;
  virtual bool Null() = 0;
};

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
  // Tells `events` what the text holds, without a tree: true when all of it was read, false
  // when it is not JSON or nests too deep (as for Parse) or an event stopped the reading, after
  // the events up to there.
  static bool Walk(std::string_view text, JsonEvents& events);
};

}  // namespace lm
