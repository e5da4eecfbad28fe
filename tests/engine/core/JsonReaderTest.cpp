#include <gtest/gtest.h>

#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"
#include "support/DecimalCommaLocale.h"

namespace lm {
namespace {

struct NumberCase {
  std::string text;
  bool integer;
  double value;
  int64_t integerValue = static_cast<int64_t>(value);
};

TEST(JsonReaderTest, NumbersWithoutAFractionAreIntegers) {
  const NumberCase cases[] = {
      {"5", true, 5},
      {"-3", true, -3},
      {"-0", true, 0},
      {"9223372036854775807", true, 0, 9223372036854775807},
      {"-9223372036854775808", true, 0, -9223372036854775807 - 1},
      {"1e3", true, 1000},
      {"2E+2", true, 200},
      {"1.0", false, 1},
      {"0.5", false, 0.5},
      {"-2.25e1", false, -22.5},
      {"1e-3", false, 0.001},
      {"9223372036854775808", false, 9223372036854775808.0},  // beyond 64 bits
      {"1e19", false, 1e19},
  };
  for (const bool commaLocale : {false, true}) {
    std::optional<test::DecimalCommaLocale> locale;
    if (commaLocale) locale.emplace();
    for (const NumberCase& c : cases) {
      SCOPED_TRACE(c.text + (commaLocale ? " with a decimal comma" : ""));
      const std::optional<Json> json = JsonReader::Parse("[" + c.text + "]");
      ASSERT_TRUE(json.has_value());
      const Json& number = json->at(0);
      EXPECT_EQ(number.is_number_integer(), c.integer);
      EXPECT_EQ(number.is_number_float(), !c.integer);
      if (c.integer) {
        EXPECT_EQ(number.get<int64_t>(), c.integerValue);
      } else {
        EXPECT_DOUBLE_EQ(number.get<double>(), c.value);
      }
    }
  }
}

TEST(JsonReaderTest, TextThatIsNotJsonGivesNone) {
  for (const char* text :
       {"",     " ",        "[1,",      "[1,]",  "{'a':1}",    "[1] x",     "01",
        "[01]", "nul",      "\"\xff\"", "[1]]",  "{\"a\":1,}", "[1 2]",     "{\"a\" 1}",
        "[,1]", "{\"a\":}", "]",        "{1:2}", "[1],",       "{\"a\":1]", "[1}"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(JsonReader::Parse(text).has_value());
  }
}

TEST(JsonReaderTest, NumbersBeyondTheRangeOfADoubleAreInfinitiesNotErrors) {
  const std::optional<Json> json =
      JsonReader::Parse(R"({"big":1e400,"small":-1e400,"tiny":1e-400})");
  ASSERT_TRUE(json.has_value());
  EXPECT_EQ(json->at("big").get<double>(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(json->at("small").get<double>(), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(json->at("tiny").get<double>(), 0.0);
}

// A NUL byte is no end of the input: the text after it counts, and so does the byte itself.
TEST(JsonReaderTest, ANulByteAnywhereIsNotJson) {
  using namespace std::string_literals;
  for (const std::string& text :
       {"[1]\0"s, "[1]\0[2]"s, "{\"a\":1}\0garbage"s, "[\"a\0b\"]"s, "\0"s}) {
    SCOPED_TRACE(testing::PrintToString(text));
    EXPECT_FALSE(JsonReader::Parse(text).has_value());
  }
}

// Deeper values would take stack for every level wherever a tree is copied or turned into text.
TEST(JsonReaderTest, ValuesNestedDeeperThanTheLimitAreNotJson) {
  const auto nested = [](size_t depth, const char* open, const char* close) {
    std::string text;
    for (size_t i = 0; i < depth; ++i)
      text += open;
    text += "1";
    for (size_t i = 0; i < depth; ++i)
      text += close;
    return text;
  };
  constexpr size_t kLimit = JsonReader::kMaxDepth;
  EXPECT_TRUE(JsonReader::Parse(nested(kLimit, "[", "]")).has_value());
  EXPECT_TRUE(JsonReader::Parse(nested(kLimit, "{\"k\":", "}")).has_value());
  EXPECT_FALSE(JsonReader::Parse(nested(kLimit + 1, "[", "]")).has_value());
  EXPECT_FALSE(JsonReader::Parse(nested(kLimit + 1, "{\"k\":", "}")).has_value());
  EXPECT_FALSE(JsonReader::Parse(nested(200000, "[", "]")).has_value()) << "and no stack overflow";
  // Depth counts the containers open at once, not how many there are.
  std::string wide = "[";
  for (int i = 0; i < 10000; ++i)
    wide += i == 0 ? "[[]]" : ",[[]]";
  EXPECT_EQ(JsonReader::Parse(wide + "]")->size(), 10000u);
}

TEST(JsonReaderTest, ReadsNestedValues) {
  const std::optional<Json> json =
      JsonReader::Parse(R"( {"list":[true,null,"a\u00e9\ud83d\ude00"],"n":{"k":-7}} )");
  ASSERT_TRUE(json.has_value());
  EXPECT_EQ(json->at("list").at(0), true);
  EXPECT_TRUE(json->at("list").at(1).is_null());
  EXPECT_EQ(json->at("list").at(2), "a\xC3\xA9\xF0\x9F\x98\x80");
  EXPECT_EQ(json->at("n").at("k").get<int64_t>(), -7);
}

}  // namespace
}  // namespace lm
