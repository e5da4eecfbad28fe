#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "framework/ui/ScrollFixture.h"
#include "framework/ui/ScrollZone.h"

namespace lm {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ScrollZoneTest : public test::ScrollFixture {
 protected:
  // Puts a finger down on the zone, drags the content by `by` (after the threshold) and holds
  // the finger still, so that the content has no glide velocity.
  void DragBy(int finger, glm::vec2 by) {
    Finger(finger, {0, 0}, TouchPhase::Began);
    Step();
    Finger(finger, {0.5f, 0.5f});
    Step();
    Finger(finger, glm::vec2(0.5f, 0.5f) + by);
    Step(2);
  }
  void Release(int finger) {
    Finger(finger, {0, 0}, TouchPhase::Ended);
    Step();
  }
};

TEST_F(ScrollZoneTest, ContentPastItsEndsSpringsBackAtASpeedThatFollowsTheOvershoot) {
  // Window 8 by 8 over 20 by 20 content: the range is -12..0 in x and 0..12 in y.
  const struct {
    glm::vec2 at;
    glm::vec2 content;
    glm::vec2 perSecond;  // the first frame's move
  } cases[] = {
      {{2, 0}, {20, 20}, {-4, 0}},         // 2 / 5 of full speed
      {{8, 0}, {20, 20}, {-10, 0}},        // full speed from 5 on
      {{0.05f, 0}, {20, 20}, {-0.3f, 0}},  // never slower than 0.15 / 5 of it
      {{0, -2}, {20, 20}, {0, 4}},         // below the start
      {{-14, 0}, {20, 20}, {4, 0}},        // past the far end
      {{0, 14}, {20, 20}, {0, -4}},        // past the far end upwards
      {{-1, 0}, {4, 20}, {2, 0}},          // content narrower than the window: range 0..0
      {{3, -4}, {20, 20}, {-6, 8}},        // out on both axes: 5 units, full speed
      {{-5, 5}, {20, 20}, {0, 0}},         // in range
  };
  std::vector<ScrollZone*> zones;
  for (const auto& c : cases) {
    ScrollZone* zone = Zone("zone", {0, 0}, {8, 8}, c.content);
    zone->SetAtPos(c.at);
    zones.push_back(zone);
  }
  Step();
  for (size_t i = 0; i < zones.size(); ++i) {
    SCOPED_TRACE(i);
    const glm::vec2 moved = Content(zones[i]) - cases[i].at;
    EXPECT_NEAR(moved.x, cases[i].perSecond.x * kFrame, 1e-5f);
    EXPECT_NEAR(moved.y, cases[i].perSecond.y * kFrame, 1e-5f);
    EXPECT_EQ(zones[i]->scrollTrans->localPosition().z, 0.5f);
  }
}

TEST_F(ScrollZoneTest, ReleasedPastItsStartItSlowsAsItNearsZeroAndStopsOnIt) {
  ScrollZone* zone = Zone("list");
  zone->useScrollY = false;
  Feed({zone});
  DragBy(1, {2, 0});
  ASSERT_EQ(Content(zone), glm::vec2(2, 0));
  EXPECT_EQ(listener_->calls, std::vector<std::string>{"start list"});
  Release(1);
  EXPECT_EQ(listener_->calls, (std::vector<std::string>{"start list", "stop list"}))
      << "stop comes in the first free frame";
  EXPECT_NEAR(Content(zone).x, 2.0f - 4.0f * kFrame, 1e-5f);

  float x = Content(zone).x;
  float lastStep = 4.0f * kFrame;
  int frames = 1;
  while (x > 0.0f && frames < 200) {
    Step();
    ++frames;
    const float step = x - Content(zone).x;
    EXPECT_LE(step, lastStep + 1e-6f) << "slowing down, frame " << frames;
    EXPECT_GE(step, std::min(0.3f * kFrame, x) - 1e-6f) << "frame " << frames;
    lastStep = step;
    x = Content(zone).x;
  }
  EXPECT_EQ(x, 0.0f) << "lands on its start, not past it";
  // About 1.3 s of slowing from 2 to 0.15, then 0.5 s at the least speed.
  EXPECT_GT(frames, 100);
  EXPECT_LT(frames, 112);
  EXPECT_EQ(listener_->calls.size(), 2u) << "one start and one stop per drag";
}

TEST_F(ScrollZoneTest, AFlingGlidesOnAndLosesItsShareOfSpeedEachSecond) {
  ScrollZone* zone = Zone("list", {0, 0}, {8, 8}, {8, 100});
  zone->SetAtPos({0, 2});
  zone->AddMomentum({0, 0.01f});
  EXPECT_FLOAT_EQ(zone->momentumPerSecond.y, 2.5f);
  StepSeconds(1.0);
  // A factor of 1 takes 1/60 of the speed each frame: (59/60)^60 of it is left after a second.
  const float left = 2.5f * std::pow(59.0f / 60.0f, 60.0f);
  EXPECT_NEAR(zone->momentumPerSecond.y, left, 1e-4f);
  EXPECT_NEAR(Content(zone).y, 2.0f + (2.5f * 59.0f / 60.0f - left * 59.0f / 60.0f), 1e-3f);

  zone->SetInputEnabled(false);
  zone->AddMomentum({0, 1});
  EXPECT_NEAR(zone->momentumPerSecond.y, left, 1e-4f) << "input off: no push";
}

TEST_F(ScrollZoneTest, ALockedZoneGathersMovementAndMovesOnceOnUnlocking) {
  const struct {
    const char* what;
    bool mobile;
    float moved;  // after three frames of +1 each while locked
  } cases[] = {
      {"touch: the average of the frames", true, 1.0f},
      {"mouse: the sum, counted as one pointer", false, 3.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Global::isMobilePlatform = c.mobile;
    ScrollZone* zone = Zone(c.what);
    zone->useScrollY = false;
    Feed({zone});
    glm::vec2 at(-3, 0);
    const auto move = [&](glm::vec2 to, TouchPhase phase) {
      at = to;
      c.mobile ? Finger(1, at, phase) : Mouse(at);
      if (!c.mobile && phase != TouchPhase::Moved) MouseButton(phase == TouchPhase::Began);
    };
    move(at, TouchPhase::Began);
    Step();
    move({-2, 0}, TouchPhase::Moved);
    Step();
    move({-1, 0}, TouchPhase::Moved);
    Step(2);
    ASSERT_EQ(Content(zone).x, 1.0f);

    zone->SetLockedState(true);
    for (int i = 0; i < 3; ++i) {
      move(at + glm::vec2(1, 0), TouchPhase::Moved);
      Step();
    }
    EXPECT_EQ(Content(zone).x, 1.0f) << "locked: not moving";
    EXPECT_EQ(zone->moveTotal, glm::vec2(3, 0));

    zone->SetLockedState(false);
    move(at, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Content(zone).x, 1.0f + c.moved);
    Destroy(&zone->gameObject());
  }
}

TEST_F(ScrollZoneTest, ADragWhileTheGameStandsStillMovesTheContentWithoutASpeed) {
  Global::isMobilePlatform = true;
  ScrollZone* zone = Zone("list");
  zone->useScrollX = false;
  Feed({zone});
  Time::SetTimeScale(0.0f);
  DragBy(1, {0, 2});
  EXPECT_NEAR(Content(zone).y, 2.0f, 1e-4f);
  EXPECT_EQ(zone->momentumPerSecond, glm::vec2(0.0f));
  Release(1);
  Time::SetTimeScale(1.0f);
  Step(10);
  EXPECT_TRUE(std::isfinite(Content(zone).y));
}

TEST_F(ScrollZoneTest, SwitchingInputOffMidDragLeavesGlideAndSpringBack) {
  ScrollZone* zone = Zone("list");
  Feed({zone});
  DragBy(1, {2, 0});
  zone->SetInputEnabled(false);
  Finger(1, {4, 0.5f});
  Step();
  EXPECT_NEAR(Content(zone).x, 2.0f - 4.0f * kFrame, 1e-5f) << "springs back, not following";
  EXPECT_EQ(listener_->calls, (std::vector<std::string>{"start list", "stop list"}));
}

// The wheel and a fling push hard; the content still keeps in view and is back in its range
// well within a second of coming to rest.
TEST_F(ScrollZoneTest, AGlideNeverCarriesTheContentOutOfViewAndItSpringsBackBriskly) {
  Global::isMobilePlatform = false;
  const struct {
    const char* what;
    float notches;  // of the wheel, in one frame (up: towards the start)
    glm::vec2 at;   // or a glide from here
    glm::vec2 fling;
  } cases[] = {
      {"five notches down", -5.0f, {0, 0}, {0, 0}},
      {"five notches up", 5.0f, {0, 6}, {0, 0}},
      {"twenty notches down", -20.0f, {0, 0}, {0, 0}},
      {"a fling past the start", 0.0f, {0, 2}, {0, -200}},
      {"dragged far out", 0.0f, {0, 30}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // An 8 high window over 20 of content: the range is 0..12, a quarter window is 2.
    ScrollZone* zone = Zone("list", {0, 0}, {8, 8}, {8, 20}, true);
    Feed({zone});
    zone->SetAtPos(c.at);
    zone->momentumPerSecond = c.fling;
    Mouse({1, 1});
    if (c.notches != 0.0f) engine().input().QueueScroll(c.notches);
    float furthest = 0.0f;
    int firstOut = -1;
    int lastOut = -1;
    for (int frame = 0; frame < 600; ++frame) {
      Step();
      const float y = Content(zone).y;
      const float out = std::max(-y, y - 12.0f);
      furthest = std::max(furthest, out);
      if (out > 1e-3f) {
        if (firstOut < 0) firstOut = frame;
        lastOut = frame;
      }
    }
    EXPECT_LE(furthest, std::max(2.0f, c.at.y - 12.0f) + 1e-3f)
        << "a glide carried it more than a quarter window past an end";
    EXPECT_NEAR(Content(zone).y, std::clamp(Content(zone).y, 0.0f, 12.0f), 1e-4f);
    EXPECT_GE(firstOut, 0) << "the case pushes past an end";
    EXPECT_LT(lastOut - firstOut, 30) << "out of its range for half a second or more";
    Destroy(&zone->gameObject());
    Step();
  }
}

TEST_F(ScrollZoneTest, ScrollToEasesInAndOutAndReportsOnlyItsArrival) {
  ScrollZone* zone = Zone("list");
  zone->ScrollToPosition({-8, 4}, 1.0f);
  EXPECT_TRUE(zone->GetIsScrolling());
  const struct {
    int frames;
    float share;  // of the way, eased
  } steps[] = {{15, 0.1464466f}, {15, 0.5f}, {15, 0.8535534f}};
  for (const auto& s : steps) {
    Step(s.frames);
    EXPECT_NEAR(Content(zone).x, -8.0f * s.share, 1e-3f);
    EXPECT_NEAR(Content(zone).y, 4.0f * s.share, 1e-3f);
  }
  EXPECT_TRUE(listener_->calls.empty()) << "no start call";
  Step(15);
  EXPECT_LE(glm::distance(Content(zone), glm::vec2(-8, 4)), 0.01f) << "close enough ends it";
  EXPECT_EQ(zone->scrollTrans->localPosition().z, 0.5f);
  EXPECT_FALSE(zone->GetIsScrolling());
  EXPECT_EQ(listener_->calls, std::vector<std::string>{"stop list"});

  zone->ScrollToPosition({-2, 2}, 0.0f);
  Step();
  EXPECT_EQ(Content(zone), glm::vec2(-2, 2)) << "a duration of 0 lands at the next step";
  EXPECT_EQ(listener_->calls.size(), 2u);

  // A drag cancels a scroll-to; the zone was already scrolling, so no start call.
  Feed({zone});
  zone->ScrollToPosition({-10, 10}, 1.0f);
  Finger(1, {0, 0}, TouchPhase::Began);
  Step();
  Finger(1, {0, 1});
  Step();
  const glm::vec2 held = Content(zone);
  Finger(1, {-1, 1});
  Step(2);
  EXPECT_FALSE(zone->forceScroll);
  EXPECT_EQ(Content(zone), held + glm::vec2(-1, 0));
  EXPECT_EQ(listener_->calls.size(), 2u);
}

}  // namespace
}  // namespace lm
