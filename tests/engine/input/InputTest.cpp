#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

class InputTest : public test::EngineTest {
 protected:
  InputState& input() { return engine().input(); }
};

TEST_F(InputTest, PressAndReleaseQueuedTogetherStillGiveAHeldFrame) {
  input().QueuePointerMove({100, 200});
  input().QueueMouseButton(0, true);
  input().QueueMouseButton(0, false);
  Step();
  EXPECT_TRUE(Input::GetButton(Input::kPointerButton));
  EXPECT_TRUE(Input::GetButtonDown(Input::kPointerButton));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec3(100, 200, 0));
  Step();
  EXPECT_FALSE(Input::GetButton(Input::kPointerButton));
  EXPECT_TRUE(Input::GetButtonUp(Input::kPointerButton));
  Step();
  EXPECT_FALSE(Input::GetButtonUp(Input::kPointerButton));
}

TEST_F(InputTest, TheMouseCountsAsTouchZeroThroughItsPhases) {
  input().QueuePointerMove({10, 10});
  input().QueueMouseButton(0, true);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  input().QueuePointerMove({15, 12});
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(5, 2));
  input().QueueMouseButton(0, false);
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, RealTouchesDriveThePointerFromThePrimaryFinger) {
  input().QueueTouch(7, {50, 60}, TouchPhase::Began);
  input().QueueTouch(8, {300, 300}, TouchPhase::Began);
  Step();
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_TRUE(Input::GetButton(Input::kPointerButton));
  EXPECT_EQ(Input::mousePosition(), glm::vec3(50, 60, 0));
  input().QueueTouch(7, {55, 60}, TouchPhase::Moved);
  input().QueueTouch(7, {55, 60}, TouchPhase::Ended);
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_FALSE(Input::GetButton(Input::kPointerButton));
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 8);
}

TEST_F(InputTest, TypedTextWheelAndKeysLastOneFrame) {
  input().QueueText("ab");
  input().QueueText("\b");
  input().QueueScroll(2);
  input().QueueKey(KeyCode::Space, true);
  Step();
  EXPECT_EQ(Input::inputString(), "ab\b");
  EXPECT_FLOAT_EQ(Input::GetAxis(Input::kScrollAxis), 0.2f);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  Step();
  EXPECT_EQ(Input::inputString(), "");
  EXPECT_EQ(Input::GetAxis(Input::kScrollAxis), 0.0f);
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_EQ(KeyFromName("left"), KeyCode::LeftArrow);
  EXPECT_EQ(KeyFromName("nope"), KeyCode::None);
}

}  // namespace
}  // namespace lm
