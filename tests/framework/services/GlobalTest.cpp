#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/render/Texture2D.h"
#include "framework/services/GameHost.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameSettings.h"
#include "framework/services/KTRGameText.h"
#include "framework/services/KTRMusicManager.h"
#include "support/EngineTest.h"
#include "support/GameServicesUp.h"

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
  Global::Reset();
  EXPECT_EQ(Global::FormatTimeRemain(seconds(61)), "1 2") << "without unit texts yet";
}

// What a started game leaves in the registry is gone after a reset, though its objects still
// live: the next game of the process finds nothing of it.
class GlobalResetTest : public test::EngineTest {};

TEST_F(GlobalResetTest, ResetEmptiesEverySlotThatAGameFilled) {
  test::StartGameServices(driver());
  Step(2);
  Global::isMobilePlatform = true;
  Global::loadLvlAsPlay = false;
  Global::loadLvlData = {"Meadow", std::make_shared<Texture2D>(2, 2), "[]", "[]"};
  ASSERT_TRUE(Global::gameCtrl && Global::gameSettings && Global::gameText &&
              Global::musicManager && Global::instance);
  ASSERT_FALSE(Global::KTRPersistentDataPath.empty());
  ASSERT_NE(Global::FormatTimeRemain(seconds(61)), "1 2") << "the unit texts are set";

  Global::Reset();
  EXPECT_FALSE(Global::gameCtrl);
  EXPECT_FALSE(Global::gameSettings);
  EXPECT_FALSE(Global::gameText);
  EXPECT_FALSE(Global::musicManager);
  EXPECT_FALSE(Global::instance);
  EXPECT_EQ(Global::KTRPersistentDataPath, "");
  EXPECT_FALSE(Global::isMobilePlatform);
  EXPECT_TRUE(Global::loadLvlAsPlay);
  EXPECT_FALSE(Global::loadLvlData.sName || Global::loadLvlData.texThumb ||
               Global::loadLvlData.sTexData || Global::loadLvlData.sLvlData);
  EXPECT_EQ(Global::FormatTimeRemain(seconds(61)), "1 2");
}

}  // namespace
}  // namespace lm
