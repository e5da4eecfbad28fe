#include "engine/core/JsonWriter.h"

#include <cmath>
#include <iterator>

#include <fmt/format.h>

namespace lm {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct SequenceStart {
  size_t length;  // 0: not the first byte of a well-formed sequence
  char32_t bits;
  char32_t min;  // smaller values are overlong
};

SequenceStart Classify(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return {2, lead & 0x1Fu, 0x80};
  if (lead >= 0xE0 && lead <= 0xEF) return {3, lead & 0x0Fu, 0x800};
  if (lead >= 0xF0 && lead <= 0xF4) return {4, lead & 0x07u, 0x10000};
  return {0, 0, 0};
}

// Decodes one UTF-8 sequence at `i` and advances past it; a malformed sequence (overlong, a
// surrogate, beyond U+10FFFF, truncated) yields the replacement character for its first byte.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  const SequenceStart start = Classify(static_cast<unsigned char>(s[i]));
  char32_t cp = start.bits;
  bool ok = start.length != 0 && i + start.length <= s.size();
  for (size_t k = 1; ok && k < start.length; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    ok = (c & 0xC0u) == 0x80u;
    cp = (cp << 6) | (c & 0x3Fu);
  }
  if (!ok || cp < start.min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += start.length;
  return cp;
}

void AppendUnicodeEscape(std::string& out, char32_t unit) {
  fmt::format_to(std::back_inserter(out), "\\u{:04x}", static_cast<unsigned>(unit));
}

void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7F) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
      ++i;
      continue;
    }
    if (u < 0x80) {
      ++i;
      switch (c) {
        case '\b':
          out += "\\b";
          break;
        case '\f':
          out += "\\f";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        default:
          AppendUnicodeEscape(out, u);
      }
      continue;
    }
    const char32_t cp = NextCodePoint(text, i);
    if (cp < 0x10000) {
      AppendUnicodeEscape(out, cp);
    } else {
      AppendUnicodeEscape(out, 0xD800 + ((cp - 0x10000) >> 10));
      AppendUnicodeEscape(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
  }
  out += '"';
}

}  // namespace

void JsonWriter::BeforeValue() {
  if (needsComma_) out_ += ',';
  needsComma_ = true;
}

JsonWriter& JsonWriter::BeginArray() {
  BeforeValue();
  out_ += '[';
  needsComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  out_ += ']';
  needsComma_ = true;
  return *this;
}

JsonWriter& JsonWriter::BeginObject() {
  BeforeValue();
  out_ += '{';
  needsComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  out_ += '}';
  needsComma_ = true;
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  BeforeValue();
  AppendQuoted(out_, key);
  out_ += ':';
  needsComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
  BeforeValue();
  AppendQuoted(out_, text);
  return *this;
}

JsonWriter& JsonWriter::Int(int64_t value) {
  BeforeValue();
  fmt::format_to(std::back_inserter(out_), "{}", value);
  return *this;
}

template <class T>
JsonWriter& JsonWriter::Number(T value) {
  // JSON has no text for infinities and NaN.
  if (!std::isfinite(value)) return Null();
  BeforeValue();
  fmt::format_to(std::back_inserter(out_), "{}", value);
  return *this;
}

JsonWriter& JsonWriter::Float(float value) {
  return Number(value);
}

JsonWriter& JsonWriter::Double(double value) {
  return Number(value);
}

JsonWriter& JsonWriter::Bool(bool value) {
  BeforeValue();
  out_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Null() {
  BeforeValue();
  out_ += "null";
  return *this;
}

std::string JsonWriter::Quote(std::string_view text) {
  std::string out;
  AppendQuoted(out, text);
  return out;
}

}  // namespace lm
