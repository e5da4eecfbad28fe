#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "framework/services/Global.h"

namespace lm {

// Sets the unit texts that the text tables would give.
class GlobalTestAccess {
 public:
  static void SetUnits(const char* d, const char* h, const char* m, const char* s) {
    Global::sDay = d;
    Global::sHour = h;
    Global::sMin = m;
    Global::sSec = s;
  }
  static void ClearUnits() {
    Global::sDay.reset();
    Global::sHour.reset();
    Global::sMin.reset();
    Global::sSec.reset();
  }
};

namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

TEST(GlobalTest, FormatTimeRemainKeepsTheTwoLargestPartsAboveZero) {
  GlobalTestAccess::SetUnits("d", "h", "m", "s");
  const struct {
    std::chrono::milliseconds span;
    bool addOneSecond;
    const char* text;
  } cases[] = {
      {seconds(0), true, "1s"},
      {seconds(59), true, "1m"},
      {seconds(61), true, "1m 2s"},
      {hours(24) + minutes(30), true, "1d"},
      {seconds(-10), true, "-9s"},
      {seconds(3600), false, "1h"},
      {seconds(3599), false, "59m 59s"},
      {hours(49) + minutes(5), false, "2d 1h"},
      {hours(5) + minutes(7) + seconds(9), false, "5h 7m"},
      {std::chrono::milliseconds(1999), false, "1s"},  // parts are never rounded up
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Global::FormatTimeRemain(c.span, c.addOneSecond), c.text) << c.text;
  }
  EXPECT_EQ(Global::FormatTimeRemain(seconds(5)), "6s");
  GlobalTestAccess::ClearUnits();
  EXPECT_EQ(Global::FormatTimeRemain(seconds(61)), "1 2") << "without unit texts yet";
}

}  // namespace
}  // namespace lm
