#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/OnScreenKeyboard.h"
#include "support/EngineTest.h"
#include "support/FakeTextField.h"

namespace lm {
namespace {

using Calls = std::vector<std::string>;

class KeyboardFollowerTest : public test::EngineTest {
 protected:
  InputState& input() { return engine().input(); }
  // What the field was asked during the next frame.
  Calls Frame() {
    field_.calls.clear();
    Step();
    return field_.calls;
  }

  test::FakeTextField& field_ = engine().AddSystem<test::FollowingSystem>().field;
};

TEST_F(KeyboardFollowerTest, TheTextAreaIsPlacedFromTheTopWithAKeyboardOpenOrNot) {
  ASSERT_EQ(Screen::height(), 720);
  EXPECT_EQ(Frame(), Calls{});
  input().SetTextArea({10.0f, 600.0f, 200.0f, 50.0f});
  EXPECT_EQ(Frame(), Calls{"place 10 70 200 50"}) << "a desktop's input method window";
  input().SetTextArea({10.0f, 600.0f, 200.0f, 50.0f});
  EXPECT_EQ(Frame(), Calls{}) << "unchanged";
  input().SetTextArea({10.0f, 500.0f, 200.0f, 50.0f});
  auto keyboard = OnScreenKeyboard::Open("Lev", {});
  EXPECT_EQ(Frame(), (Calls{"place 10 170 200 50", "open Lev"})) << "placed before it opens";
  EXPECT_EQ(Frame(), Calls{}) << "no area this frame: the field stays where it was";
  input().SetTextArea({10.0f, 500.0f, 200.0f, 50.0f});
  EXPECT_EQ(Frame(), Calls{"place 10 170 200 50"});
}

TEST_F(KeyboardFollowerTest, TheFieldAndTheKeyboardShareTheTextAndThePlayersChangeWins) {
  OnScreenKeyboard::Options secure;
  secure.secure = true;
  auto keyboard = OnScreenKeyboard::Open("Lev", secure);
  EXPECT_EQ(Frame(), Calls{"open Lev secure"});

  field_.PlayerTypes("Level");
  EXPECT_EQ(Frame(), Calls{});
  EXPECT_EQ(keyboard->text(), "Level");
  keyboard->SetText("Lvl");  // the game's own change
  EXPECT_EQ(Frame(), Calls{"set Lvl"});
  EXPECT_EQ(Frame(), Calls{}) << "agreed";
  field_.PlayerTypes("Lvl");
  EXPECT_EQ(Frame(), Calls{}) << "the same text again changes nothing";

  field_.PlayerTypes("Levels");
  keyboard->SetText("X");
  EXPECT_EQ(Frame(), Calls{}) << "both changed it: the player's text counts";
  EXPECT_EQ(keyboard->text(), "Levels");

  field_.PlayerTypes("Levels 2");
  field_.PlayerConfirms();
  EXPECT_EQ(Frame(), Calls{});
  EXPECT_TRUE(keyboard->done());
  EXPECT_EQ(keyboard->text(), "Levels 2") << "the text typed with the confirm key counts";
  EXPECT_EQ(Frame(), Calls{"close"});
  EXPECT_EQ(Frame(), Calls{});
}

TEST_F(KeyboardFollowerTest, ANewKeyboardTakesTheFieldOverAndAClosedOneHearsNothing) {
  auto first = OnScreenKeyboard::Open("A", {});
  EXPECT_EQ(Frame(), Calls{"open A"});
  auto second = OnScreenKeyboard::Open("B", {});
  EXPECT_EQ(Frame(), Calls{"open B"}) << "straight over, without closing";
  field_.PlayerTypes("Bee");
  Step();
  EXPECT_EQ(first->text(), "A");
  EXPECT_EQ(second->text(), "Bee");

  input().QueueKey(KeyCode::Escape, true);
  Step();
  EXPECT_TRUE(second->wasCanceled());
  EXPECT_EQ(Frame(), Calls{"close"});
  field_.PlayerTypes("late");
  field_.PlayerConfirms();
  EXPECT_EQ(Frame(), Calls{});
  EXPECT_EQ(second->text(), "Bee");
  auto third = OnScreenKeyboard::Open("C", {});
  EXPECT_EQ(Frame(), Calls{"open C"});
  EXPECT_EQ(Frame(), Calls{});
  EXPECT_EQ(third->text(), "C") << "nothing left over from the closed field";
  EXPECT_TRUE(third->active());
  third->SetActive(false);  // closed by the game
  EXPECT_EQ(Frame(), Calls{"close"});
}

}  // namespace
}  // namespace lm
