#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Cursor.h"
#include "engine/object/ObjectStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Texture2D.h"
#include "framework/services/Global.h"
#include "framework/ui/PointerScene.h"

namespace lm {
namespace {

using Log = std::vector<std::string>;

// Relays A and B left and right of the middle, a collider without a relay below; above is
// nothing, and far above is off the screen.
class InputManagerTest : public test::PointerScene {
 protected:
  InputManagerTest() {
    a_ = AddLoggedRelay("A", kA);
    b_ = AddLoggedRelay("B", kB);
    AddBox("shield", kShield);
  }
  static InputReceiver* RelayOf(test::MessageLog* log) {
    return log->GetComponent<InputReceiver>();
  }

  static constexpr glm::vec2 kA{-2.0f, 0.0f};
  static constexpr glm::vec2 kB{2.0f, 0.0f};
  static constexpr glm::vec2 kShield{0.0f, -3.0f};
  static constexpr glm::vec2 kEmpty{0.0f, 3.0f};
  static constexpr glm::vec2 kOffScreen{0.0f, 6.0f};
  test::MessageLog* a_;
  test::MessageLog* b_;
};

TEST_F(InputManagerTest, PressAndReleaseSequencesReachTheRelaysAsTheyShould) {
  enum Kind { Press, Move, Release, RelayOn, RelayOff, InputOn, InputOff, Clear };
  struct Action {
    Kind kind;
    glm::vec2 at{0.0f};
  };
  struct Case {
    const char* name;
    std::vector<Action> actions;
    Log a;
    char lastUp;  // the relay that last took a release on itself; it starts as B
  };
  const Case cases[] = {
      {"click", {{Press, kA}, {Move, kA}, {Release, kA}}, {"down true", "up true"}, 'A'},
      {"slide to another relay",
       {{Press, kA}, {Move, kB}, {Release, kB}},
       {"down true", "down false", "up false"},
       'B'},
      {"slide off and back",
       {{Press, kA}, {Move, kEmpty}, {Move, kA}, {Release, kA}},
       {"down true", "down false", "up false"},
       'B'},
      {"release in the frame of leaving", {{Press, kA}, {Release, kEmpty}}, {"down true"}, 'B'},
      {"press on nothing, release on a relay",
       {{Press, kEmpty}, {Move, kA}, {Release, kA}},
       {},
       'B'},
      {"press on a collider without a relay", {{Press, kShield}, {Release, kA}}, {}, 'B'},
      {"press on an inactive relay, activated meanwhile",
       {{RelayOff}, {Press, kA}, {RelayOn}, {Move, kA}, {Release, kA}},
       {"active false", "active true"},
       'B'},
      {"relay deactivated during its own press, released on it",
       {{Press, kA}, {RelayOff}, {Move, kEmpty}, {Release, kA}},
       {"down true", "active false"},
       'B'},
      {"relay deactivated during its own press, held on it",
       {{Press, kA}, {RelayOff}, {Move, kA}, {Release, kA}},
       {"down true", "active false"},
       'A'},
      {"release off the screen, seen when the pointer is back",
       {{Press, kA}, {Release, kOffScreen}, {Move, kA}},
       {"down true", "up true"},
       'A'},
      {"release while input is off, seen once it is on",
       {{Press, kA}, {InputOff}, {Release, kA}, {InputOn}, {Move, kA}},
       {"down true", "up true"},
       'A'},
      {"press while input is off", {{InputOff}, {Press, kA}, {InputOn}, {Release, kA}}, {}, 'B'},
      {"cleared press held on: a new press",
       {{Press, kA}, {Clear}, {Move, kA}, {Release, kA}},
       {"down true", "down true", "up true"},
       'A'},
      {"cleared press released: nothing more",
       {{Press, kA}, {Clear}, {Release, kA}},
       {"down true"},
       'B'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    a_->calls.clear();
    b_->calls.clear();
    input_->lastUpReceiverHit = RelayOf(b_);
    for (const Action& act : c.actions) {
      switch (act.kind) {
        case Press:
          PressAt(act.at);
          break;
        case Move:
          MoveTo(act.at);
          break;
        case Release:
          ReleaseAt(act.at);
          break;
        case RelayOn:
          RelayOf(a_)->setInputActiveState(true);
          break;
        case RelayOff:
          RelayOf(a_)->setInputActiveState(false);
          break;
        case InputOn:
          input_->setInputActiveState(true);
          break;
        case InputOff:
          input_->setInputActiveState(false);
          break;
        case Clear:
          input_->ClearInput();
          break;
      }
    }
    EXPECT_EQ(a_->calls, c.a);
    EXPECT_EQ(b_->calls, Log{});
    EXPECT_EQ(input_->GetLastUpInputReceiver(), RelayOf(c.lastUp == 'A' ? a_ : b_));
    EXPECT_TRUE(input_->inputTagFree);
    EXPECT_FALSE(input_->receiverDownOn);
    RelayOf(a_)->setInputActiveState(true);
  }
}

TEST_F(InputManagerTest, ARelayTalksToItsTargetAndCanSwitchItsColliderOff) {
  auto* target = CreateGameObject("target")->AddComponent<test::MessageLog>();
  InputReceiver* relay = RelayOf(a_);
  relay->callOnObj = &target->gameObject();

  PressAt(kA);
  ReleaseAt(kA);
  relay->setInputActiveState(true);  // unchanged, told all the same
  relay->setInputActiveState(false, true);
  EXPECT_EQ(target->calls, (Log{"down true", "up true", "active true", "active false"}));
  EXPECT_EQ(a_->calls, Log{}) << "nothing to its own object";
  EXPECT_FALSE(relay->getCollider()->enabled());

  // The hover pair is there for callers; an inactive relay refuses every operation.
  EXPECT_FALSE(relay->OnInputHoverHit());
  relay->setInputActiveState(true, true);
  EXPECT_TRUE(relay->getCollider()->enabled());
  EXPECT_TRUE(relay->OnInputHoverHit());
  EXPECT_TRUE(relay->OnInputHoverMiss());
  EXPECT_EQ(target->calls.back(), "hover false");
  EXPECT_EQ(target->calls[target->calls.size() - 2], "hover true");
}

TEST_F(InputManagerTest, ARelayWithoutAColliderSaysSo) {
  CreateGameObject("bare")->AddComponent<InputReceiver>();
  EXPECT_EQ(log_.Count(LogType::Warning, "ERROR: no collider on InputReceiver: bare"), 1);
}

TEST_F(InputManagerTest, TheLastListedCameraWhoseRayHitsDecides) {
  // Layer 5, seen by a camera of that layer at the same place: a relay over A and a collider
  // without a relay over B. Above, only layer 0 has a relay.
  auto* near = AddRelay("ui A", kA, {1.0f, 1.0f}, 5)->gameObject().AddComponent<test::MessageLog>();
  AddBox("ui shield", kB, {1.0f, 1.0f}, 5);
  test::MessageLog* above = AddLoggedRelay("above", kEmpty);
  Camera* ui = AddCamera("ui camera", 5);
  GameObject* holder = CreateGameObject("holder");
  ui->transform().SetParent(&holder->transform());
  struct Case {
    const char* name;
    std::vector<Camera*> cameras;
    glm::vec2 at;
    bool uiCameraOn, holderOn;
    test::MessageLog* pressed;  // none: no relay
  };
  const Case cases[] = {
      {"later camera wins", {camera_, ui}, kA, true, true, near},
      {"order turned round", {ui, camera_}, kA, true, true, a_},
      {"deactivated camera skipped", {camera_, ui}, kA, false, true, a_},
      {"only the camera's own flag counts", {camera_, ui}, kA, true, false, near},
      {"a collider without a relay shields the cameras below",
       {camera_, ui},
       kB,
       true,
       true,
       nullptr},
      {"a ray that hits nothing passes on", {camera_, ui}, kEmpty, true, true, above},
      {"no cameras", {}, kA, true, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    input_->inputCameras.assign(c.cameras.begin(), c.cameras.end());
    ui->gameObject().SetActive(c.uiCameraOn);
    holder->SetActive(c.holderOn);
    for (test::MessageLog* log : {a_, b_, near, above})
      log->calls.clear();
    PressAt(c.at);
    ReleaseAt(c.at);
    for (test::MessageLog* log : {a_, b_, near, above}) {
      SCOPED_TRACE(log->name());
      EXPECT_EQ(log->calls, (log == c.pressed ? Log{"down true", "up true"} : Log{}));
    }
  }
}

TEST_F(InputManagerTest, CamerasAreListedOnceAndRemovedOnlyWhenListed) {
  Camera* other = AddCamera("other", 3);
  const auto listed = [this] {
    std::vector<Camera*> out;
    for (const auto& c : input_->inputCameras)
      out.push_back(c.Get());
    return out;
  };
  input_->AddInputCamera(other);
  input_->AddInputCamera(camera_);
  EXPECT_EQ(listed(), (std::vector<Camera*>{camera_, other}));
  input_->RemoveInputCamera(camera_);
  input_->RemoveInputCamera(camera_);
  EXPECT_EQ(listed(), std::vector<Camera*>{other});
  input_->AddInputCamera(camera_);
  input_->SetSingleInputCamera(other);
  EXPECT_EQ(listed(), std::vector<Camera*>{other});
}

TEST_F(InputManagerTest, TheEdgesOfTheScreenAreOnIt) {
  test::MessageLog* everywhere = AddLoggedRelay("everywhere", {0.0f, 0.0f}, {40.0f, 40.0f});
  // In front of the others, so that it takes every press.
  everywhere->transform().SetPosition({0.0f, 0.0f, -1.0f});
  const float w = 1280.0f;
  const float h = 720.0f;
  struct Case {
    glm::vec2 pixel;
    bool seen;
  };
  const Case cases[] = {
      {{0.0f, 0.0f}, true},   {{w, h}, true},         {{w, 0.0f}, true},
      {{0.0f, h}, true},      {{w + 1.0f, h}, false}, {{w, h + 1.0f}, false},
      {{-1.0f, 0.0f}, false}, {{0.0f, -1.0f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pixel.x << ", " << c.pixel.y);
    everywhere->calls.clear();
    PressAtPixel(c.pixel);
    ReleaseAtPixel(c.pixel);
    EXPECT_EQ(everywhere->calls, (c.seen ? Log{"down true", "up true"} : Log{}));
  }
}

TEST_F(InputManagerTest, CustomCursorPicturesFollowThePressExceptOnPhones) {
  auto normal = std::make_shared<Texture2D>(4, 4);
  auto down = std::make_shared<Texture2D>(4, 4);
  input_->normalTex = normal;
  input_->downTex = down;
  input_->cursorHotSpot = {1.0f, 2.0f};
  for (const bool mobile : {false, true}) {
    SCOPED_TRACE(mobile ? "phone" : "desktop");
    Global::isMobilePlatform = mobile;
    input_->setCustomCursor(true);
    EXPECT_EQ(input_->isCustomCursor, !mobile);
    EXPECT_EQ(Cursor::current().picture, mobile ? nullptr : normal);
    PressAt(kA);
    EXPECT_EQ(Cursor::current().picture, mobile ? nullptr : down);
    EXPECT_EQ(Cursor::current().hotSpot, mobile ? glm::vec2(0.0f) : glm::vec2(1.0f, 2.0f));
    ReleaseAt(kA);
    EXPECT_EQ(Cursor::current().picture, mobile ? nullptr : normal);
    input_->setCustomCursor(false);
    EXPECT_EQ(Cursor::current().picture, nullptr);
    EXPECT_FALSE(input_->isCustomCursor);
  }
}

}  // namespace
}  // namespace lm
