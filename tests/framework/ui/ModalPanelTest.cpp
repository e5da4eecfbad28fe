#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/ObjectStore.h"
#include "framework/ui/BackKey.h"
#include "framework/ui/KTRButton3D.h"
#include "framework/ui/ModalPanel.h"
#include "framework/ui/PointerScene.h"
#include "support/CallRecorder.h"

namespace lm {
namespace {

using Log = std::vector<std::string>;

// Writes down the calls by name that the panels' buttons and the Back key make.
using Calls =
    test::CallRecorder<test::Call<"Lower", void, "lower">, test::Call<"Upper", void, "upper">,
                       test::Call<"OnBack", void, "screen back">>;

// A relay in front of everything at the middle, and two panels, each a shield over the middle
// with its own button at the side: the lower one's left, the upper one's right.
class ModalPanelTest : public test::PointerScene {
 protected:
  ModalPanelTest() {
    front_ = AddLoggedRelay("front", {0.0f, 0.0f});
    // Nearer the camera than any panel: a plain ray meets it first.
    front_->transform().SetPosition({0.0f, 0.0f, -5.0f});
    calls_ = CreateGameObject("screen")->AddComponent<Calls>();
    lower_ = Panel("lower", kLeft, "Lower");
    upper_ = Panel("upper", kRight, "Upper");
    back_ = CreateGameObject("back")->AddComponent<BackKey>();
    back_->screen = &calls_->gameObject();
  }

  ModalPanel* Panel(const std::string& name, glm::vec2 buttonAt, const char* function) {
    GameObject* root = AddBox(name, {0.0f, 0.0f}, {8.0f, 8.0f});
    auto* panel = root->AddComponent<ModalPanel>();
    InputReceiver* relay = AddRelay(name + " button", buttonAt);
    relay->transform().SetParent(&root->transform());
    // In front of its own panel's shield.
    relay->transform().SetPosition({buttonAt, -0.5f});
    auto* button = relay->gameObject().AddComponent<KTRButton3D>();
    button->function = function;
    button->callFunctionOn = &calls_->gameObject();
    panel->backButton = button;
    root->SetActive(false);
    return panel;
  }
  void Click(glm::vec2 at) {
    PressAt(at);
    ReleaseAt(at);
  }
  void Back() {
    engine().input().QueueKey(KeyCode::Escape, true);
    Step();
    engine().input().QueueKey(KeyCode::Escape, false);
    Step();
  }

  static constexpr glm::vec2 kLeft{-2.0f, 0.0f};
  static constexpr glm::vec2 kRight{2.0f, 0.0f};
  test::MessageLog* front_;
  Calls* calls_;
  ModalPanel* lower_;
  ModalPanel* upper_;
  BackKey* back_;
};

// The panel shown last takes the pointer, whatever lies nearer the camera, until it goes.
TEST_F(ModalPanelTest, OnlyTheTopPanelTakesThePointer) {
  Click({0.0f, 0.0f});
  EXPECT_EQ(front_->calls, (Log{"down true", "up true"})) << "no panel: the front relay";
  front_->calls.clear();

  lower_->gameObject().SetActive(true);
  upper_->gameObject().SetActive(true);
  EXPECT_EQ(ModalPanel::Top(), upper_);
  Click({0.0f, 0.0f});
  Click(kLeft);
  Click(kRight);
  EXPECT_TRUE(front_->calls.empty());
  EXPECT_EQ(calls_->calls, (Log{"upper"})) << "the lower panel's button lies under the upper";

  upper_->gameObject().SetActive(false);
  Click(kLeft);
  Click(kRight);
  EXPECT_EQ(calls_->calls, (Log{"upper", "lower"}));

  // A press begun before a panel shows slides off when it does: no click on release.
  lower_->gameObject().SetActive(false);
  PressAt({0.0f, 0.0f});
  lower_->gameObject().SetActive(true);
  MoveTo({0.0f, 0.0f});
  ReleaseAt({0.0f, 0.0f});
  EXPECT_EQ(front_->calls, (Log{"down true", "down false", "up false"}));

  Destroy(&lower_->gameObject());
  Step();
  EXPECT_EQ(ModalPanel::Top(), nullptr);
  EXPECT_TRUE(ModalPanel::Admits(front_->gameObject()));
}

// Back presses the top panel's way out, one panel a press, and with none shown goes to the
// screen.
TEST_F(ModalPanelTest, BackPressesTheTopPanelsWayOutElseGoesBackAScreen) {
  lower_->gameObject().SetActive(true);
  upper_->gameObject().SetActive(true);
  Back();
  EXPECT_EQ(calls_->calls, (Log{"upper"}));
  upper_->gameObject().SetActive(false);
  Back();
  EXPECT_EQ(calls_->calls, (Log{"upper", "lower"}));
  // A panel without a way out swallows Back.
  lower_->backButton = nullptr;
  Back();
  EXPECT_EQ(calls_->calls, (Log{"upper", "lower"}));
  lower_->gameObject().SetActive(false);
  Back();
  EXPECT_EQ(calls_->calls, (Log{"upper", "lower", "screen back"}));
}

}  // namespace
}  // namespace lm
