#include "engine/core/JsonByteArray.h"

#include <array>
#include <cstring>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"

namespace lm {
namespace {

// Each byte's decimal text followed by a comma, and the length of the digits.
struct ByteText {
  std::array<char, 4> chars;
  uint8_t digits;
};

constexpr std::array<ByteText, 256> MakeByteTexts() {
  std::array<ByteText, 256> table{};
  for (int v = 0; v < 256; ++v) {
    ByteText& t = table[static_cast<size_t>(v)];
    const int hundreds = v / 100;
    const int tens = v / 10 % 10;
    const int ones = v % 10;
    size_t n = 0;
    if (hundreds != 0) t.chars[n++] = static_cast<char>('0' + hundreds);
    if (hundreds != 0 || tens != 0) t.chars[n++] = static_cast<char>('0' + tens);
    t.chars[n++] = static_cast<char>('0' + ones);
    t.chars[n] = ',';
    t.digits = static_cast<uint8_t>(n);
  }
  return table;
}

constexpr std::array<ByteText, 256> kByteTexts = MakeByteTexts();

inline unsigned Digit(char c) {
  return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0';
}

// The exact written form only: "[", then numbers 0..255 without leading zeros joined by single
// commas, then "]", and nothing else. Anything else is left to the general reader.
std::optional<std::vector<uint8_t>> ReadWrittenForm(std::string_view text) {
  if (text.size() < 2 || text.front() != '[' || text.back() != ']') return std::nullopt;
  const char* p = text.data() + 1;
  const char* const end = text.data() + text.size() - 1;  // at the closing bracket
  std::vector<uint8_t> bytes;
  if (p == end) return bytes;
  // Every element takes at least two characters, its digit and a comma or the bracket.
  bytes.resize((text.size() - 1) / 2);
  uint8_t* out = bytes.data();
  for (;;) {
    unsigned value = Digit(*p);
    if (value > 9) return std::nullopt;
    ++p;
    unsigned d = 0;
    if (value != 0 && p != end && (d = Digit(*p)) <= 9) {
      value = value * 10 + d;
      ++p;
      if (p != end && (d = Digit(*p)) <= 9) {
        value = value * 10 + d;
        ++p;
        if (value > 255) return std::nullopt;
      }
    }
    *out++ = static_cast<uint8_t>(value);
    if (p == end) break;
    if (*p != ',' || ++p == end) return std::nullopt;
  }
  bytes.resize(static_cast<size_t>(out - bytes.data()));
  return bytes;
}

JsonByteArray::ReadResult ReadGeneral(std::string_view text) {
  std::optional<Json> json = JsonReader::Parse(text);
  if (!json) return {JsonByteArray::Status::NotJson, {}};
  if (!json->is_array()) return {JsonByteArray::Status::NotAList, {}};
  std::vector<uint8_t> bytes;
  bytes.reserve(json->size());
  for (const Json& element : *json) {
    if (!element.is_number_integer()) return {JsonByteArray::Status::NotAByte, {}};
    const auto value = element.get<int64_t>();
    if (value < 0 || value > 255) return {JsonByteArray::Status::NotAByte, {}};
    bytes.push_back(static_cast<uint8_t>(value));
  }
  return {JsonByteArray::Status::Ok, std::move(bytes)};
}

}  // namespace

std::string JsonByteArray::Write(std::span<const uint8_t> bytes) {
  // Up to three digits and a comma per byte, plus the brackets.
  std::string text(bytes.size() * 4 + 2, '\0');
  char* out = text.data();
  *out++ = '[';
  for (const uint8_t b : bytes) {
    const ByteText& t = kByteTexts[b];
    std::memcpy(out, t.chars.data(), 4);
    out += t.digits + 1;
  }
  if (!bytes.empty()) --out;  // the last comma
  *out++ = ']';
  text.resize(static_cast<size_t>(out - text.data()));
  return text;
}

JsonByteArray::ReadResult JsonByteArray::Read(std::string_view text) {
  if (auto bytes = ReadWrittenForm(text)) return {Status::Ok, std::move(*bytes)};
  return ReadGeneral(text);
}

}  // namespace lm
