#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "framework/effects/KTRAnimatedSprite.h"
#include "support/CallRecorder.h"
#include "support/EngineTest.h"

namespace lm::test {

// The notices the effects send by name; an animation names itself as the sender.
using NoticeCounter =
    CallRecorder<Call<"OnAnimationEnded", KTRAnimatedSprite*>, Call<"OnKTRFadeEffectDone">,
                 Call<"OnPositionTarget">, Call<"OnScaleTarget">>;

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
