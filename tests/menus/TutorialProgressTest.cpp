/*
 * Plays through the tutorial scene by moving the character along x and sending the win message,
 * with an analytics service that turns each call into a line of text. The test compares the full
 * list of lines, so a missing, repeated, misplaced or unrelated event fails it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Scenes.h"
#include "engine/object/Messages.h"
#include "engine/object/ObjectStore.h"
#include "engine/object/SceneManager.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameText.h"
#include "framework/services/SceneNames.h"
#include "levelscene/LevelManager.h"
#include "menus/TutorialHints.h"
#include "online/AnalyticsManager.h"
#include "online/AnalyticsService.h"
#include "play/Character.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

// Notes the tutorial events, one line each.
class TutorialRecorder : public AnalyticsService {
 public:
  std::vector<std::string> events;

  void ItemAcquired(const AnalyticsItemEvent&) override { events.push_back("acquired"); }
  void ItemSpent(const AnalyticsItemEvent&) override { events.push_back("spent"); }
  void TutorialStart(const std::string& id, const AnalyticsEventData&) override {
    events.push_back("start " + id);
  }
  void TutorialStep(int step, const std::string& id, const AnalyticsEventData&) override {
    events.push_back("step " + std::to_string(step) + " " + id);
  }
  void TutorialComplete(const std::string& id, const AnalyticsEventData&) override {
    events.push_back("complete " + id);
  }
  void CustomEvent(const std::string& name, const AnalyticsEventData&) override {
    events.push_back("custom " + name);
  }
};

// The tutorial scene as the title screen's button opens it, in a release build whose analytics
// go to the recorder; the character is put at the steps' marks.
class TutorialProgressTest : public test::EngineTest {
 protected:
  TutorialProgressTest() {
    // The service and the release setting must be in place before the scene loads, because the
    // start and step 0 are already reported by the time the constructor ends.
    AnalyticsManager::SetService(&recorder);
    AnalyticsManager::SetIsReleaseConfig(true);
    RegisterScenes();
    // Registered after RegisterScenes so that this empty scene stands for the menu; the destructor
    // registers the usual scenes again.
    SceneManager::Register(kMenuScene, [] {});
    engine().LoadSceneNow("tutorialHub");
    driver().StepUntil([] { return Global::gameText && Global::gameText->textLoaded; }, 30);
    Step(2);
  }
  ~TutorialProgressTest() override {
    // The service is global and points at a member, so it is unset here, while the recorder still
    // exists.
    AnalyticsManager::SetService(nullptr);
    AnalyticsManager::SetIsReleaseConfig(false);
    RegisterScenes();
  }
  // Changes x only, then steps two frames so that the scene can react to the new place.
  void PutHeroAt(float x) {
    auto* hero = FindObjectOfType<Character>();
    ASSERT_NE(hero, nullptr);
    const glm::vec3 at = hero->moveSRT->position();
    hero->moveSRT->SetPosition({x, at.y, at.z});
    Step(2);
  }

  TutorialRecorder recorder;
};

TEST_F(TutorialProgressTest, TheStartEveryStepReachedAndTheWinAreReportedOnce) {
  const auto* hints = FindObjectOfType<TutorialHints>();
  ASSERT_NE(hints, nullptr);
  ASSERT_EQ(hints->stepMarks().size(), 5u);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"start tutorial", "step 0 tutorial"}));

  // A jump past a mark still reports the step it passed; going back reports nothing.
  PutHeroAt(hints->stepMarks()[2] + 0.1f);
  // The jump beyond mark 2 has noted steps 1 and 2. Returning to mark 0 adds nothing, and passing
  // mark 4 adds 3 and 4.
  PutHeroAt(hints->stepMarks()[0]);
  PutHeroAt(hints->stepMarks()[4] + 0.1f);
  auto* manager = FindObjectOfType<LevelManager>();
  ASSERT_NE(manager, nullptr);
  // The win is sent twice, yet a single "complete tutorial" is expected.
  for (int i = 0; i < 2; ++i) {
    SendMessage(manager->gameObject(), "OnLevelWin", {}, Receiver::Required);
    Step();
  }
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"start tutorial", "step 0 tutorial", "step 1 tutorial",
                                      "step 2 tutorial", "step 3 tutorial", "step 4 tutorial",
                                      "complete tutorial"}));
}

}  // namespace
}  // namespace lm
