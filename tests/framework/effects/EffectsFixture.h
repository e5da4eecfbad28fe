#pragma once

#include <map>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "support/EngineTest.h"

namespace lm::test {

// Counts the notices the effects send by name.
class NoticeCounter : public Component {
  LM_COMPONENT(NoticeCounter, Component)

 public:
  std::map<std::string, int> heard;
  Object* lastSender = nullptr;

  static void DeclareMessages(MessageTable::Builder<NoticeCounter>& m) {
    m.Add("OnAnimationEnded", &NoticeCounter::OnAnimationEnded);
    m.Add("OnKTRFadeEffectDone", &NoticeCounter::OnKTRFadeEffectDone);
    m.Add("OnPositionTarget", &NoticeCounter::OnPositionTarget);
    m.Add("OnScaleTarget", &NoticeCounter::OnScaleTarget);
  }
  void OnAnimationEnded(Object* sender) {
    ++heard["OnAnimationEnded"];
    lastSender = sender;
  }
  void OnKTRFadeEffectDone() { ++heard["OnKTRFadeEffectDone"]; }
  void OnPositionTarget() { ++heard["OnPositionTarget"]; }
  void OnScaleTarget() { ++heard["OnScaleTarget"]; }
  int Count(const std::string& notice) const {
    const auto it = heard.find(notice);
    return it == heard.end() ? 0 : it->second;
  }
};

// A headless engine whose every frame is one fixed step (0.02 s), so that a test counts steps
// by frames.
class FixedStepTest : public EngineTest {
 protected:
  static constexpr double kStep = 0.02;
  FixedStepTest() {
    driver().SetFrameSeconds(kStep);
    counter = CreateGameObject("Listener")->AddComponent<NoticeCounter>();
  }
  NoticeCounter* counter;
};

}  // namespace lm::test
