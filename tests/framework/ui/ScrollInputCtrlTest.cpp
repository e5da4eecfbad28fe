#include <gtest/gtest.h>

#include <string>

#include "framework/ui/ModalPanel.h"
#include "framework/ui/ScrollFixture.h"
#include "framework/ui/ScrollInputCtrl.h"
#include "framework/ui/ScrollZone.h"

namespace lm {
namespace {

using ScrollInputCtrlTest = test::ScrollFixture;

TEST_F(ScrollInputCtrlTest, AFingerStartsAScrollOnceItHasTravelledTheThreshold) {
  const struct {
    const char* what;
    glm::vec2 travel;  // world units from where the finger went down
    bool useScrollX, useScrollY;
    bool starts;
    glm::vec2 follow;  // the content's move when the finger then goes a further (1, 1)
  } cases[] = {
      {"0.39 along x", {0.39f, 0}, true, true, false, {}},
      {"0.4 along x", {0.4f, 0}, true, true, true, {1, 1}},
      {"0.3 and 0.3: the length counts", {0.3f, 0.3f}, true, true, true, {1, 1}},
      {"y only: 0.3 up is short", {0.3f, 0.3f}, false, true, false, {}},
      {"y only: sideways never starts", {5, 0}, false, true, false, {}},
      {"y only: 0.4 down", {0, -0.4f}, false, true, true, {0, 1}},
      {"x only: 0.4 left", {-0.4f, 0}, true, false, true, {1, 0}},
      {"neither axis", {3, 3}, false, false, false, {}},
  };
  int finger = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScrollZone* zone = Zone(c.what, {0, 0}, {12, 12});
    zone->useScrollX = c.useScrollX;
    zone->useScrollY = c.useScrollY;
    Feed({zone});
    const glm::vec2 down(-2, -2);
    Finger(finger, down, TouchPhase::Began);
    Step();
    Finger(finger, down + c.travel);
    Step(2);
    EXPECT_EQ(Entry().isScrolling, c.starts);
    EXPECT_EQ(Content(zone), glm::vec2(0)) << "the way up to the threshold is not applied";
    if (c.starts) {
      Finger(finger, down + c.travel + glm::vec2(1, 1));
      Step(2);
      EXPECT_EQ(Content(zone), c.follow);
    }
    Finger(finger, down, TouchPhase::Ended);
    Step();
    EXPECT_TRUE(ctrl_->touchInfos.empty());
    Destroy(&zone->gameObject());
    ++finger;
  }
}

TEST_F(ScrollInputCtrlTest, AFingerScrollsOnlyAZoneItWentDownOnTheMouseAlsoOneItEnters) {
  ScrollZone* zone = Zone("list");  // covers -4..4 on both axes
  Feed({zone});
  Finger(1, {0, 5.5f}, TouchPhase::Began);
  Step();
  for (const float y : {2.0f, 0.0f, -2.0f}) {
    Finger(1, {0, y});
    Step();
  }
  EXPECT_FALSE(Entry().isScrolling);
  EXPECT_EQ(Content(zone), glm::vec2(0));
  Finger(1, {0, -2}, TouchPhase::Ended);
  Step();

  Global::isMobilePlatform = false;
  Mouse({0, 5.5f});
  MouseButton(true);
  Step();
  Mouse({0, 2});
  Step();
  EXPECT_TRUE(Entry().isScrolling) << "the pointer is over the zone now";
  EXPECT_EQ(Entry().activeZone, zone);
  Mouse({0, 1});
  Step(2);
  EXPECT_EQ(Content(zone), glm::vec2(0, -1));
  MouseButton(false);
  Step();
  EXPECT_TRUE(ctrl_->touchInfos.empty());
}

TEST_F(ScrollInputCtrlTest, TwoFingersOnOneZoneMoveItByTheirAverage) {
  ScrollZone* zone = Zone("list");
  Feed({zone});
  Finger(1, {-1, 0}, TouchPhase::Began);
  Finger(2, {1, 0}, TouchPhase::Began);
  Step();
  Finger(1, {-1, 1});
  Finger(2, {1, 1});
  Step();
  ASSERT_TRUE(Entry(0).isScrolling);
  ASSERT_TRUE(Entry(1).isScrolling);
  Finger(1, {0, 1});
  Finger(2, {4, 1});
  Step(2);
  EXPECT_EQ(Content(zone), glm::vec2(2, 0));
}

TEST_F(ScrollInputCtrlTest, TheWheelPushesTheGlideOfEveryZoneUnderThePointer) {
  Global::isMobilePlatform = false;
  ScrollZone* front = Zone("front");
  ScrollZone* behind = Zone("behind");
  ScrollZone* off = Zone("input off");
  off->SetInputEnabled(false);
  ScrollZone* elsewhere = Zone("elsewhere", {0, 8});
  Feed({front, behind, off, elsewhere});
  // Locked zones keep their glide velocity untouched, so the wheel's share reads exactly.
  for (ScrollZone* z : {front, behind, off, elsewhere})
    z->SetLockedState(true);
  Mouse({1, 1});
  MouseButton(true);
  engine().input().QueueScroll(1.0f);  // one notch: 0.1
  Step();
  EXPECT_FLOAT_EQ(front->momentumPerSecond.y, -25.0f);
  EXPECT_FLOAT_EQ(behind->momentumPerSecond.y, -25.0f);
  EXPECT_EQ(off->momentumPerSecond, glm::vec2(0));
  EXPECT_EQ(elsewhere->momentumPerSecond, glm::vec2(0));
  EXPECT_TRUE(ctrl_->touchInfos.empty()) << "a wheel frame tracks no pointer";
  Step();
  EXPECT_EQ(ctrl_->touchInfos.size(), 1u);
}

TEST_F(ScrollInputCtrlTest, PointersAreTrackedWhileScrollingIsNotAllowed) {
  ScrollZone* zone = Zone("list");
  Feed({});
  ctrl_->SetAllowScroll(true);
  EXPECT_FALSE(ctrl_->allowScroll) << "never without a zone";
  Finger(1, {0, 0}, TouchPhase::Began);
  Step();
  Finger(1, {0, 2});
  Step();
  ASSERT_EQ(ctrl_->touchInfos.size(), 1u);
  EXPECT_FALSE(Entry().isScrolling);
  Finger(1, {0, 2}, TouchPhase::Ended);
  Step();
  EXPECT_TRUE(ctrl_->touchInfos.empty());

  Feed({zone});
  EXPECT_TRUE(ctrl_->allowScroll);
  ctrl_->SetAllowScroll(false);
  Finger(2, {0, 0}, TouchPhase::Began);
  Step();
  Finger(2, {0, 2});
  Step(2);
  ASSERT_EQ(ctrl_->touchInfos.size(), 1u);
  EXPECT_FALSE(Entry().isScrolling);
  EXPECT_EQ(Content(zone), glm::vec2(0));

  ctrl_->SetAllowScroll(true);
  ctrl_->SetActive(false);
  EXPECT_TRUE(ctrl_->touchInfos.empty()) << "switching off forgets the fingers";
  ctrl_->SetActive(true);
  Finger(2, {0, 3});
  Step(2);
  EXPECT_TRUE(ctrl_->touchInfos.empty()) << "a forgotten finger is not tracked again";
  EXPECT_EQ(Content(zone), glm::vec2(0));
}

// A panel that holds the screen over a zone ends its scroll and starts none until it goes; a zone
// of the panel's own scrolls.
TEST_F(ScrollInputCtrlTest, APanelHoldsTheZonesUnderIt) {
  // Long enough that no drag here reaches its end.
  ScrollZone* under = Zone("under", {0, 0}, {8, 8}, {20, 200});
  GameObject* panel = CreateGameObject("panel");
  ScrollZone* own = Zone("own", {0, 8}, {8, 4});
  own->transform().SetParent(&panel->transform());
  Feed({under, own});
  // Down, past the threshold, then a unit on: the content follows.
  const auto drag = [&](int finger, float from) {
    Finger(finger, {0, from}, TouchPhase::Began);
    Step();
    for (const float y : {from + 1.0f, from + 2.0f, from + 3.0f}) {
      Finger(finger, {0, y});
      Step();
    }
  };
  drag(1, -1);
  ASSERT_TRUE(Entry().isScrolling);
  ASSERT_GT(Content(under).y, 0.5f);
  panel->AddComponent<ModalPanel>();
  Finger(1, {0, 3});
  Step();
  EXPECT_FALSE(Entry().isScrolling) << "a scroll under the panel goes on";
  Finger(1, {0, 3}, TouchPhase::Ended);
  Step();
  // The drag's glide stopped, so that only a finger could move the content.
  under->momentumPerSecond = glm::vec2(0.0f);
  Step();
  const glm::vec2 rest = Content(under);
  drag(2, -1);
  Finger(2, {0, 2}, TouchPhase::Ended);
  Step();
  EXPECT_EQ(Content(under), rest) << "a finger scrolled under the panel";
  drag(3, 7);
  EXPECT_GT(Content(own).y, 0.5f) << "the panel's own zone";
  Finger(3, {0, 10}, TouchPhase::Ended);
  Step();

  Destroy(panel);
  Step();
  drag(4, -1);
  EXPECT_GT(Content(under).y, rest.y + 0.5f);
}

TEST_F(ScrollInputCtrlTest, AFingerWhoseZoneIsDestroyedLooksForAnotherZone) {
  ScrollZone* first = Zone("first");
  ScrollZone* second = Zone("second");
  Feed({first, second});
  Finger(1, {0, 0}, TouchPhase::Began);
  Step();
  Finger(1, {0, 1});
  Step();
  EXPECT_EQ(Entry().activeZone, first) << "zones are tried in order";
  Destroy(&first->gameObject());
  Step();
  Finger(1, {0, 2});
  Step();
  EXPECT_EQ(Entry().activeZone, second);
  Finger(1, {0, 3});
  Step(2);
  EXPECT_EQ(Content(second), glm::vec2(0, 1));
}

}  // namespace
}  // namespace lm
