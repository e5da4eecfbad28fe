#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace lm {

// Writes JSON text in one line with no whitespace: arrays as "[" + elements joined by "," + "]",
// objects as "{" + members joined by "," + "}", each member as "key":value. Numbers never go
// through the C locale: integers in decimal, floats as the shortest text that reads back to the
// same value (whole values without a fraction), with "." as the decimal point. Strings escape
// quote, backslash and control characters, and write every character outside printable ASCII
// as \u and four hexadecimal digits.
class JsonWriter {
 public:
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  // The key of the next member of the open object.
  JsonWriter& Key(std::string_view key);

  JsonWriter& String(std::string_view text);  // UTF-8
  JsonWriter& Int(int64_t value);
  // Shortest text for a 32-bit float (so 0.1f is written as 0.1, not 0.10000000149011612).
  JsonWriter& Float(float value);
  JsonWriter& Double(double value);
  JsonWriter& Bool(bool value);
  JsonWriter& Null();

  const std::string& str() const { return out_; }
  std::string Take() { return std::move(out_); }

  // `text` as a JSON string, quotes included.
  static std::string Quote(std::string_view text);

 private:
  void BeforeValue();
  template <class T>
  JsonWriter& Number(T value);

  std::string out_;
  bool needsComma_ = false;
};

}  // namespace lm
