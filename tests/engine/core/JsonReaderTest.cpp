#include <gtest/gtest.h>

#include <string>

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
  for (const char* text : {"", " ", "[1,", "[1,]", "{'a':1}", "[1] x", "01", "[01]", "nul",
                           "\"\xff\"", "1e400", "[1]]"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(JsonReader::Parse(text).has_value());
  }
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
