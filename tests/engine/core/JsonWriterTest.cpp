#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"
#include "engine/core/JsonWriter.h"
#include "support/DecimalCommaLocale.h"

namespace lm {
namespace {

TEST(JsonWriterTest, WritesOneLineWithoutSpaces) {
  JsonWriter json;
  json.BeginObject()
      .Key("volMusic")
      .Float(1.0f)
      .Key("list")
      .BeginArray()
      .Int(3)
      .BeginObject()
      .EndObject()
      .BeginArray()
      .EndArray()
      .Bool(false)
      .Null()
      .EndArray()
      .Key("langCode")
      .String("")
      .Key("on")
      .Bool(true)
      .EndObject();
  EXPECT_EQ(json.str(), R"({"volMusic":1,"list":[3,{},[],false,null],"langCode":"","on":true})");
}

struct NumberCase {
  std::function<void(JsonWriter&)> write;
  std::string text;
};

TEST(JsonWriterTest, NumbersAreShortestAndUseAFullStopWhateverTheLocale) {
  const NumberCase cases[] = {
      {[](JsonWriter& j) { j.Float(1.0f); }, "1"},
      {[](JsonWriter& j) { j.Float(0.5f); }, "0.5"},
      {[](JsonWriter& j) { j.Float(0.1f); }, "0.1"},  // not the double nearest to the float
      {[](JsonWriter& j) { j.Float(-0.75f); }, "-0.75"},
      {[](JsonWriter& j) { j.Float(16777216.0f); }, "16777216"},
      {[](JsonWriter& j) { j.Float(3.4028235e38f); }, "3.4028235e+38"},
      {[](JsonWriter& j) { j.Double(0.0); }, "0"},
      {[](JsonWriter& j) { j.Double(0.1); }, "0.1"},
      {[](JsonWriter& j) { j.Double(1234.5678); }, "1234.5678"},
      {[](JsonWriter& j) { j.Double(1e-7); }, "1e-07"},
      {[](JsonWriter& j) { j.Double(std::nan("")); }, "null"},
      {[](JsonWriter& j) { j.Float(std::numeric_limits<float>::infinity()); }, "null"},
      {[](JsonWriter& j) { j.Int(1234567); }, "1234567"},
      {[](JsonWriter& j) { j.Int(std::numeric_limits<int64_t>::min()); }, "-9223372036854775808"},
  };
  test::DecimalCommaLocale commaLocale;
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.text);
    JsonWriter json;
    c.write(json);
    EXPECT_EQ(json.str(), c.text);
    const std::optional<Json> back = JsonReader::Parse(json.str());
    ASSERT_TRUE(back.has_value());
  }
  // The round trip keeps the value of a 32-bit float exactly.
  for (const float f : {0.1f, 1.0f / 3.0f, 123456.789f, 1e-30f}) {
    JsonWriter json;
    json.Float(f);
    EXPECT_EQ(static_cast<float>(JsonReader::Parse(json.str())->get<double>()), f) << json.str();
  }
}

struct StringCase {
  std::string text;
  std::string json;
};

TEST(JsonWriterTest, StringsEscapeEverythingOutsidePrintableAscii) {
  const StringCase cases[] = {
      {"plain text ~", R"("plain text ~")"},
      {"say \"hi\" \\ /", R"("say \"hi\" \\ /")"},
      {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {std::string("\x01\x1f\x7f", 3), R"("\u0001\u001f\u007f")"},
      {std::string("a\0b", 3), R"("a\u0000b")"},
      {"caf\xC3\xA9 \xD0\xAF", R"("caf\u00e9 \u042f")"},
      {"\xE2\x82\xAC", R"("\u20ac")"},
      {"\xF0\x9F\x98\x80", R"("\ud83d\ude00")"},  // beyond 16 bits: a surrogate pair
      // Malformed UTF-8: a stray byte, a cut sequence, an overlong form, an encoded surrogate.
      {"\xFF!", R"("\ufffd!")"},
      {"\xC3", R"("\ufffd")"},
      {"\xC0\xAF", R"("\ufffd\ufffd")"},
      {"\xED\xA0\x80", R"("\ufffd\ufffd\ufffd")"},
  };
  for (const StringCase& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(JsonWriter::Quote(c.text), c.json);
    JsonWriter json;
    json.String(c.text);
    EXPECT_EQ(json.str(), c.json);
    const std::optional<Json> back = JsonReader::Parse(c.json);
    ASSERT_TRUE(back.has_value());
    if (c.json.find("fffd") == std::string::npos) {
      EXPECT_EQ(back->get<std::string>(), c.text);
    }
  }
}

}  // namespace
}  // namespace lm
