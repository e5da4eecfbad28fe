#include <gtest/gtest.h>

#include <string>

#include "engine/object/ObjectStore.h"
#include "framework/ui/TestPopUp.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

class PopUpTest : public test::EngineTest {
 protected:
  PopUpTest() { Step(); }  // so that a frame time is known

  PopUp* MakePopUp(const std::string& name = "pop-up") {
    return test::BuildTestPopUp(*CreateGameObject(name));
  }
  static std::string State(const PopUp* p) { return p->animCtrl->currentStateName(); }
  static bool Gone(const Ref<GameObject>& object) { return !object || !object->activeSelf(); }
};

TEST_F(PopUpTest, OpeningShowsTheTextInABoxAsHighAsTheTextNeeds) {
  PopUp* p = MakePopUp();
  p->Open("Saved");
  EXPECT_EQ(p->text->text, "Saved");
  const float oneLine = p->text->textBounds().size().y;
  EXPECT_GT(oneLine, 0.2f);
  EXPECT_NEAR(p->bgCreator->size.y, oneLine + 0.6f, 1e-5f);
  EXPECT_EQ(p->bgCreator->size.x, 3.0f) << "the width stays";
  EXPECT_EQ(State(p), "Open");
  EXPECT_EQ(p->transform().localScale(), glm::vec3(0.5f));

  p->borderMargin = 0.1f;
  p->Open("Saved\nand shared");
  EXPECT_GT(p->text->textBounds().size().y, 1.5f * oneLine);
  EXPECT_NEAR(p->bgCreator->size.y, p->text->textBounds().size().y + 0.2f, 1e-5f);
  // Laid out again: the lower edge (0.5 thick) reaches the bottom of the taller box.
  EXPECT_NEAR(p->bgCreator->srBgObjs[1]->transform().localPosition().y - 0.25f,
              -p->bgCreator->size.y / 2.0f, 1e-5f);

  StepSeconds(0.2);
  EXPECT_EQ(State(p), "Shown");
  EXPECT_EQ(p->transform().localScale(), glm::vec3(1.0f)) << "grown to its full size";
  EXPECT_FALSE(p->isClosing);
}

TEST_F(PopUpTest, ClosingEndsWhenTheCloseAnimationHasEndedAndASecondCloseChangesNothing) {
  for (const bool destroy : {true, false}) {
    SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
    PopUp* once = MakePopUp("once");
    PopUp* twice = MakePopUp("twice");
    for (PopUp* p : {once, twice}) {
      p->destroyOnClose = destroy;
      p->Open("Hi");
    }
    Step(10);
    once->Close();
    twice->Close();
    EXPECT_TRUE(twice->isClosing);
    EXPECT_EQ(State(twice), "Close");
    Step(3);
    twice->Close();
    const Ref<GameObject> a = &once->gameObject();
    const Ref<GameObject> b = &twice->gameObject();
    Step(2);
    EXPECT_FALSE(Gone(a)) << "the close animation runs 0.1 s";
    for (int frame = 0; frame < 60 && !Gone(a); ++frame) {
      EXPECT_FALSE(Gone(b));
      Step();
    }
    EXPECT_TRUE(Gone(a));
    EXPECT_TRUE(Gone(b)) << "both go in the same frame";
    EXPECT_EQ(static_cast<bool>(a), !destroy);
  }
}

TEST_F(PopUpTest, OpeningAClosingPopUpKeepsIt) {
  PopUp* p = MakePopUp();
  p->Open("Hi");
  p->Close();
  Step(2);
  p->Open("Again");
  EXPECT_FALSE(p->isClosing);
  EXPECT_EQ(State(p), "Open");
  const Ref<GameObject> o = &p->gameObject();
  Step(60);
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->activeSelf());
  EXPECT_EQ(State(p), "Shown");
}

TEST_F(PopUpTest, ATimedPopUpClosesItselfAfterItsTime) {
  PopUp* now = MakePopUp("now");
  now->isTimed = true;
  now->openTime = 0.0f;
  now->Open("Hi");
  EXPECT_TRUE(now->isClosing) << "in the same call";
  EXPECT_EQ(State(now), "Close");

  PopUp* later = MakePopUp("later");
  later->isTimed = true;
  later->openTime = 0.25f;
  later->Open("Hi");
  Step(8);
  later->Open("Still here");  // the first countdown goes on
  Step(4);
  EXPECT_FALSE(later->isClosing) << "0.2 s";
  Step(4);
  EXPECT_TRUE(later->isClosing) << "0.27 s";
}

}  // namespace
}  // namespace lm
