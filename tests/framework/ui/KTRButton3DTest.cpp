#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/ObjectStore.h"
#include "engine/render/Animator.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameText.h"
#include "framework/ui/KTRButton3D.h"
#include "framework/ui/PointerScene.h"
#include "framework/ui/TestPopUp.h"
#include "support/CallRecorder.h"

namespace lm {
namespace {

using Log = std::vector<std::string>;

// Writes down the calls a button makes by name.
using ClickLog =
    test::CallRecorder<test::Call<"OnBtnPlay">, test::Call<"OnBtnPick", std::string>,
                       test::Call<"OnInputDown", bool, "down">, test::Call<"OnInputUp", bool, "up">,
                       test::Call<"OnPressed", bool, "down">>;

// A button 2 wide and 1 high at (0, 0) whose moving part sits at (0.1, 0.2), and a target
// object beside it; both write down what reaches them.
class KTRButton3DTest : public test::PointerScene {
 protected:
  KTRButton3DTest() {
    SpawnBatch batch;
    GameObject& o = AddRelay("button", {0.0f, 0.0f}, {2.0f, 1.0f})->gameObject();
    own_ = o.AddComponent<ClickLog>();
    button_ = o.AddComponent<KTRButton3D>();
    GameObject* visual = CreateGameObject("visual", &o.transform());
    visual->transform().SetLocalPosition({0.1f, 0.2f, 0.0f});
    button_->transParent = &visual->transform();
    button_->depressScale = {0.9f, 0.8f, 1.0f};
    target_ = CreateGameObject("target")->AddComponent<ClickLog>();
  }
  glm::vec3 Visual() const { return button_->transParent->localPosition(); }
  glm::vec3 VisualScale() const { return button_->transParent->localScale(); }
  void Click() {
    PressAt(kOn);
    ReleaseAt(kOn);
  }
  // A pop-up template for the button, shown 0.5 above it.
  void GivePopUp(float wait) {
    button_->popUpPrefab = test::BuildTestPopUp(*CreateTemplate("pop-up"));
    button_->popUpWait = wait;
    button_->popUpOffset = {0.0f, 0.5f, 0.0f};
    button_->popUpText = "Play the level";
  }

  static constexpr glm::vec2 kOn{0.5f, 0.0f};
  static constexpr glm::vec2 kOff{0.0f, 3.0f};
  KTRButton3D* button_;
  ClickLog* own_;
  ClickLog* target_;
};

TEST_F(KTRButton3DTest, AClickCallsItsFunctionLastWithOrWithoutItsArgument) {
  struct Case {
    const char* function;
    const char* argument;
    bool onTarget;
    Log target, own;
    const char* error;  // part of the one error line expected, or none
  };
  const Case cases[] = {
      {"OnBtnPlay", "", true, {"OnBtnPlay"}, {}, nullptr},
      {"OnBtnPick", "x", true, {"OnBtnPick x"}, {}, nullptr},
      {"OnBtnPick", "", true, {}, {}, "argument does not fit"},  // called without one
      {"OnBtnPlay", "", false, {}, {"OnBtnPlay"}, nullptr},
      {"", "x", true, {}, {}, nullptr},
      {"OnBtnMissing", "", true, {}, {}, "SendMessage OnBtnMissing has no receiver! (on target)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.function << "(" << c.argument << ")");
    button_->function = c.function;
    button_->argument = c.argument;
    button_->callFunctionOn = c.onTarget ? &target_->gameObject() : nullptr;
    target_->calls.clear();
    own_->calls.clear();
    log_.Clear();
    PressAt(kOn);
    EXPECT_EQ(target_->calls, Log{}) << "nothing on the press";
    ReleaseAt(kOn);
    EXPECT_EQ(target_->calls, c.target);
    EXPECT_EQ(own_->calls, c.own);
    EXPECT_EQ(log_.Count(LogType::Error), c.error != nullptr ? 1 : 0);
    EXPECT_EQ(log_.Count(LogType::Error, c.error != nullptr ? c.error : "-"), c.error ? 1 : 0);
  }
}

TEST_F(KTRButton3DTest, ThePressedPoseLastsWhileThePointerIsOnTheButton) {
  button_->function = "OnBtnPlay";
  const glm::vec3 up(0.1f, 0.2f, 0.0f);
  const glm::vec3 down(0.1f, 0.2f, 0.3f);
  PressAt(kOn);
  EXPECT_EQ(Visual(), down);
  EXPECT_EQ(VisualScale(), glm::vec3(0.9f, 0.8f, 1.0f));
  MoveTo(kOff);
  EXPECT_EQ(Visual(), up) << "springs back when the pointer leaves";
  EXPECT_EQ(VisualScale(), glm::vec3(1.0f));
  MoveTo(kOn);
  EXPECT_EQ(Visual(), up) << "and stays up when it comes back";
  ReleaseAt(kOn);
  EXPECT_EQ(own_->calls, Log{}) << "no click after sliding off";

  PressAt(kOn);
  ReleaseAt(kOn);
  EXPECT_EQ(Visual(), up);
  EXPECT_EQ(VisualScale(), glm::vec3(1.0f));
  EXPECT_EQ(own_->calls, Log{"OnBtnPlay"});
}

TEST_F(KTRButton3DTest, ADisabledButtonMovesAndShowsItsPopUpButDoesNotClick) {
  button_->function = "OnBtnPlay";
  button_->audioEffect = AddSound("click");
  auto* animator = button_->gameObject().AddComponent<Animator>();
  animator->AddState({"Enable", {}, 0.1f, 0.0f, false, {}});
  animator->AddState({"Disable", {}, 0.1f, 0.0f, false, {}});
  button_->animCtrl = animator;
  GivePopUp(0.0f);

  button_->Disable();
  EXPECT_EQ(animator->currentStateName(), "Disable");
  PressAt(kOn);
  EXPECT_EQ(Visual().z, 0.3f);
  EXPECT_TRUE(button_->popUp) << "its pop-up still shows";
  ReleaseAt(kOn);
  EXPECT_FALSE(button_->audioEffect->getIsPlaying());
  EXPECT_EQ(own_->calls, Log{});

  button_->Enable();
  EXPECT_EQ(animator->currentStateName(), "Enable");
  Click();
  EXPECT_TRUE(button_->audioEffect->getIsPlaying());
  EXPECT_EQ(own_->calls, Log{"OnBtnPlay"});
}

TEST_F(KTRButton3DTest, RawPressesAndReleasesAreForwardedOnlyToATarget) {
  button_->function = "OnBtnPlay";
  button_->broadcastInputEvents = true;
  struct Case {
    bool withTarget;
    const char* downEvent;
    Log target, own;
  };
  const Case cases[] = {
      {true,
       "OnInputDown",
       {"down true", "down false", "up false", "down true", "up true", "OnBtnPlay"},
       {}},
      {true,
       "OnPressed",
       {"down true", "down false", "up false", "down true", "up true", "OnBtnPlay"},
       {}},
      {false, "OnInputDown", {}, {"OnBtnPlay"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.downEvent);
    button_->callFunctionOn = c.withTarget ? &target_->gameObject() : nullptr;
    button_->inputDownEvent = c.downEvent;
    target_->calls.clear();
    own_->calls.clear();
    PressAt(kOn);
    MoveTo(kOff);
    ReleaseAt(kOff);
    Click();
    EXPECT_EQ(target_->calls, c.target);
    EXPECT_EQ(own_->calls, c.own);
  }
}

TEST_F(KTRButton3DTest, APopUpComesAfterItsDelayUnderTheButtonAndGoesOnRelease) {
  GivePopUp(0.0f);
  PressAt(kOn);
  ASSERT_TRUE(button_->popUp) << "at once, in the frame of the press";
  Ref<PopUp> shown = button_->popUp;
  EXPECT_EQ(shown->transform().parent(), &button_->transform());
  EXPECT_EQ(shown->transform().localPosition(), glm::vec3(0.0f, 0.5f, 0.0f));
  EXPECT_EQ(shown->text->text, "Play the level");
  EXPECT_TRUE(button_->popUpPrefab->gameObject().isTemplate()) << "a copy is shown";
  MoveTo(kOff);
  EXPECT_TRUE(button_->popUp) << "sliding off leaves it";
  ReleaseAt(kOff);
  EXPECT_FALSE(button_->popUp) << "forgotten on release";
  EXPECT_TRUE(shown->isClosing);
  StepSeconds(0.5);
  EXPECT_FALSE(shown) << "gone once closed";

  button_->popUpWait = 0.5f;
  PressAt(kOn);
  StepSeconds(0.3);
  ReleaseAt(kOn);
  StepSeconds(0.5);
  EXPECT_FALSE(button_->popUp) << "a release cancels the countdown";
  EXPECT_EQ(FindObjectsOfType<PopUp>().size(), 0u);

  PressAt(kOn);
  StepSeconds(0.45);
  EXPECT_FALSE(button_->popUp);
  StepSeconds(0.1);
  EXPECT_TRUE(button_->popUp) << "held past the wait";
  ReleaseAt(kOn);
}

TEST_F(KTRButton3DTest, AHoverShowsThePopUpAfterTheHoverWaitAndLeavingClosesIt) {
  GivePopUp(0.0f);
  InputReceiver* relay = button_->GetComponent<InputReceiver>();
  relay->OnInputHoverHit();
  EXPECT_FALSE(button_->popUp) << "0.2 s by default";
  StepSeconds(0.15);
  EXPECT_FALSE(button_->popUp);
  StepSeconds(0.1);
  ASSERT_TRUE(button_->popUp);
  const Ref<PopUp> shown = button_->popUp;
  relay->OnInputHoverHit();
  StepSeconds(0.3);
  EXPECT_EQ(button_->popUp, shown) << "one pop-up at a time";
  relay->OnInputHoverMiss();
  EXPECT_FALSE(button_->popUp);
  EXPECT_TRUE(shown->isClosing);
}

TEST_F(KTRButton3DTest, APopUpTextIdIsLookedUpOnceWhenTheButtonIsCreated) {
  auto* text = CreateTemplate("text")->AddComponent<KTRGameText>();
  text->ParseTable("h\n1\nplayHint_Text\tSpiel das Level\n", "DE");
  Global::gameText = text;
  struct Case {
    bool asTag;
    const char* made;
  };
  const Case cases[] = {{true, "Spiel das Level"}, {false, "playHint_Text"}};
  for (const Case& c : cases) {
    GameObject* o = CreateTemplate("b");
    auto* b = o->AddComponent<KTRButton3D>();
    b->popUpText = "playHint_Text";
    b->usePopUpTextAsTag = c.asTag;
    KTRButton3D* made = Instantiate(*b);
    EXPECT_EQ(made->popUpText, c.made);
    made->SetPopUpText("playHint_Text");
    EXPECT_EQ(made->popUpText, "playHint_Text") << "set as it is";
  }
}

TEST_F(KTRButton3DTest, SwitchedOffInputOrButtonIgnoresPresses) {
  button_->function = "OnBtnPlay";
  GivePopUp(0.0f);
  InputReceiver* relay = button_->GetComponent<InputReceiver>();
  PressAt(kOn);
  const Ref<PopUp> shown = button_->popUp;
  relay->setInputActiveState(false);
  EXPECT_EQ(Visual().z, 0.0f) << "springs back";
  EXPECT_FALSE(button_->popUp);
  EXPECT_TRUE(shown->isClosing);
  ReleaseAt(kOn);
  relay->setInputActiveState(true);

  // The button's own switch: input messages that still come are ignored.
  button_->SetActiveState(false);
  button_->OnInputDownReceived(true);
  EXPECT_EQ(Visual().z, 0.0f);
  button_->OnInputUpReceived(true);
  EXPECT_EQ(own_->calls, Log{});
  button_->SetActiveState(true);
  Click();
  EXPECT_EQ(own_->calls, Log{"OnBtnPlay"});
}

}  // namespace
}  // namespace lm
