#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/NumberText.h"
#include "support/DecimalCommaLocale.h"

namespace lm {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(NumberTextTest, ReadsTheNumberAtTheStartAsFromCharsDoes) {
  const struct {
    std::string text;
    size_t length;  // 0: no number
    double value;
  } cases[] = {
      {"0", 1, 0.0},
      {"-1.5", 4, -1.5},
      {".5", 2, 0.5},
      {"7.", 2, 7.0},
      {"2e-3", 4, 0.002},
      {"1E+2 rest", 4, 100.0},
      {"12,5", 2, 12.0},  // a comma is never a decimal point
      {"1e", 1, 1.0},     // an exponent without digits is not part of the number
      {"1e+x", 1, 1.0},
      {"0x1p3", 1, 0.0},          // no hex
      {"4.9e-324", 8, 4.9e-324},  // the smallest subnormal
      {"1.7976931348623157e308", 22, 1.7976931348623157e308},
      {"inf", 3, kInf},
      {"-Infinity", 9, -kInf},
      {"nan", 3, kNan},
      {"NaN(1a_b)x", 9, kNan},
      {"nan(", 3, kNan},
      {"", 0, 0},
      {"-", 0, 0},
      {".", 0, 0},
      {"-.e1", 0, 0},
      {"+1", 0, 0},      // no plus sign
      {" 1", 0, 0},      // no leading space
      {"1e400", 0, 0},   // too large
      {"1e-400", 0, 0},  // rounds to zero
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto read = NumberText::ReadDouble(c.text);
    if (c.length == 0) {
      EXPECT_FALSE(read.has_value());
      continue;
    }
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->length, c.length);
    if (std::isnan(c.value)) {
      EXPECT_TRUE(std::isnan(read->value));
    } else {
      EXPECT_EQ(read->value, c.value);
    }
  }
}

TEST(NumberTextTest, RoundsToTheNearestValueOfEachType) {
  EXPECT_EQ(NumberText::ParseDouble("0.1"), 0.1);
  EXPECT_EQ(NumberText::ParseFloat("0.1"), 0.1f);
  EXPECT_EQ(NumberText::ParseFloat("16777217"), 16777216.0f);  // halfway: to the even neighbour
  EXPECT_EQ(NumberText::ParseFloat("3.4028235e38"), std::numeric_limits<float>::max());
  EXPECT_FALSE(NumberText::ParseFloat("3.5e38").has_value());  // fits a double, not a float
  EXPECT_FALSE(NumberText::ParseFloat("1e-50").has_value());
  EXPECT_EQ(NumberText::ParseDouble("2.2250738585072011e-308"), 2.2250738585072011e-308);
  // The shortest text of a value reads back as that value.
  EXPECT_EQ(NumberText::ParseFloat("1.1754944e-38"), std::numeric_limits<float>::min());
  EXPECT_EQ(NumberText::ParseDouble("5e-324"), std::numeric_limits<double>::denorm_min());
}

TEST(NumberTextTest, WholeTextMustBeOneNumberInAnyLocale) {
  test::DecimalCommaLocale commaLocale;
  EXPECT_EQ(NumberText::ParseDouble("1.5"), 1.5);
  EXPECT_EQ(NumberText::ParseFloat("-0.25"), -0.25f);
  for (const char* text : {"1,5", "1.5 ", " 1.5", "1.5x", "", "+1.5", "1.5.2"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(NumberText::ParseDouble(text).has_value());
    EXPECT_FALSE(NumberText::ParseFloat(text).has_value());
  }
}

}  // namespace
}  // namespace lm
