#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/OnScreenKeyboard.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

class OnScreenKeyboardTest : public test::EngineTest {
 protected:
  InputState& input() { return engine().input(); }
};

TEST_F(OnScreenKeyboardTest, TypedCharactersEditItsTextAndEnterConfirmsIt) {
  auto keyboard = OnScreenKeyboard::Open("Lev", {});
  input().QueueText("el ü\b\b");
  Step();
  EXPECT_EQ(keyboard->text(), "Level");
  EXPECT_TRUE(keyboard->active());
  EXPECT_EQ(Input::inputString(), "el ü\b\b");  // the frame's typed string is there as well
  input().QueueText("1\n2");
  Step();
  EXPECT_EQ(keyboard->text(), "Level1");
  EXPECT_TRUE(keyboard->done());
  EXPECT_FALSE(keyboard->active());
  EXPECT_EQ(input().keyboard(), nullptr);
}

TEST_F(OnScreenKeyboardTest, MultiLineKeepsLineBreaksEscapeCancelsAndANewOneTakesOver) {
  OnScreenKeyboard::Options options;
  options.multiline = true;
  auto first = OnScreenKeyboard::Open("", options);
  input().QueueText("a\nb");
  Step();
  EXPECT_EQ(first->text(), "a\nb");
  auto second = OnScreenKeyboard::Open("x", {});
  EXPECT_EQ(first->status(), OnScreenKeyboard::Status::LostFocus);
  input().QueueText("y");
  Step();
  EXPECT_EQ(first->text(), "a\nb");
  EXPECT_EQ(second->text(), "xy");
  input().QueueKey(KeyCode::Escape, true);
  input().QueueText("z");
  Step();
  EXPECT_TRUE(second->wasCanceled());
  EXPECT_EQ(second->text(), "xy");
  // Closed by the game: stays closed.
  auto third = OnScreenKeyboard::Open("", {});
  third->SetActive(false);
  third->SetActive(true);
  EXPECT_FALSE(third->active());
  EXPECT_EQ(third->status(), OnScreenKeyboard::Status::LostFocus);
}

TEST_F(OnScreenKeyboardTest, ThePlatformsConfirmKeyEndsItDoneAndAPageAlwaysHasOne) {
  auto keyboard = OnScreenKeyboard::Open("Hill", {});
  keyboard->Confirm();
  EXPECT_TRUE(keyboard->done());
  EXPECT_FALSE(keyboard->active());
  keyboard->Cancel();
  EXPECT_TRUE(keyboard->done()) << "closed once";

  EXPECT_FALSE(OnScreenKeyboard::isSupported()) << "a desktop";
  OnScreenKeyboard::SetTypedThroughPage(true);
  EXPECT_TRUE(OnScreenKeyboard::isSupported()) << "a page on a desktop";
  OnScreenKeyboard::SetTypedThroughPage(false);
  engine().app().mobile = true;
  EXPECT_TRUE(OnScreenKeyboard::isSupported()) << "a phone";
}

}  // namespace
}  // namespace lm
