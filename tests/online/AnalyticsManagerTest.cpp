#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "online/AnalyticsManager.h"
#include "online/WebAnalyticsService.h"
#include "support/OnlineTest.h"

namespace lm {
namespace {

// Writes each event it is told of as one line.
class RecordingAnalyticsService : public AnalyticsService {
 public:
  std::vector<std::string> events;

  void ItemAcquired(const AnalyticsItemEvent& e) override {
    events.push_back("acquired " + Item(e));
  }
  void ItemSpent(const AnalyticsItemEvent& e) override { events.push_back("spent " + Item(e)); }
  void TutorialStart(const std::string& id, const AnalyticsEventData& d) override {
    events.push_back("tutorial start " + id + Data(d));
  }
  void TutorialStep(int step, const std::string& id, const AnalyticsEventData& d) override {
    events.push_back("tutorial step " + std::to_string(step) + " " + id + Data(d));
  }
  void TutorialComplete(const std::string& id, const AnalyticsEventData& d) override {
    events.push_back("tutorial complete " + id + Data(d));
  }
  void CustomEvent(const std::string& name, const AnalyticsEventData& d) override {
    events.push_back("custom " + name + Data(d));
  }

 private:
  static std::string Data(const AnalyticsEventData& d) {
    return d.empty() ? "" : " " + Json(d).dump();
  }
  static std::string Item(const AnalyticsItemEvent& e) {
    return e.currencyType + " " + e.itemId + " " + e.itemType + " " + e.transactionContext + " " +
           Json(e.amount).dump() + (e.level ? " level" : "") + (e.transactionId ? " id" : "") +
           Data(e.eventData);
  }
};

class AnalyticsManagerTest : public ::testing::Test {
 protected:
  AnalyticsManagerTest() { AnalyticsManager::SetService(&recorder); }
  ~AnalyticsManagerTest() override {
    AnalyticsManager::SetService(nullptr);
    AnalyticsManager::SetIsReleaseConfig(false);
  }
  static void Everything() {
    AnalyticsManager::LogVCSource("coins", 3, "levelWin", "castle");
    AnalyticsManager::LogVCSink("coins", 5, "shop", "hat");
    AnalyticsManager::LogTrainingProgressStart("basics");
    AnalyticsManager::LogTrainingProgressComplete("basics", 2);
    AnalyticsManager::LogTrainingProgressComplete("basics");
    AnalyticsManager::LogCustomEvent("opened");
    AnalyticsManager::LogCustomEvent("built", {{"pieces", 12}, {"kind", "castle"}});
  }
  RecordingAnalyticsService recorder;
};

TEST_F(AnalyticsManagerTest, EventsGoOutOnlyInAReleaseBuildWithTheirValues) {
  Everything();
  EXPECT_TRUE(recorder.events.empty()) << "off until the build says it is a release";
  AnalyticsManager::SetIsReleaseConfig(true);
  Everything();
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{
                R"(acquired soft coins VirtualCurrency levelWin 3.0 {"sourceId":"castle"})",
                R"(spent soft coins VirtualCurrency shop 5.0 {"sourceId":"hat"})",
                "tutorial start basics", "tutorial step 2 basics", "tutorial complete basics",
                "custom opened", R"(custom built {"kind":"castle","pieces":12})"}));
  AnalyticsManager::SetIsReleaseConfig(false);
  Everything();
  EXPECT_EQ(recorder.events.size(), 7u);
}

class AnalyticsSinkTest : public test::OnlineTest {};

TEST_F(AnalyticsSinkTest, ADevelopmentBuildSendsNothingAndAReleaseBuildPostsFullBatches) {
  EXPECT_FALSE(AnalyticsManager::isReleaseConfig) << "the test's build settings are no release";
  for (int i = 0; i < 30; ++i)
    AnalyticsManager::LogCustomEvent("ignored");
  auto* sink = dynamic_cast<WebAnalyticsService*>(AnalyticsManager::service());
  ASSERT_NE(sink, nullptr);
  EXPECT_EQ(sink->pending(), 0u);

  AnalyticsManager::SetIsReleaseConfig(true);
  for (int i = 0; i < static_cast<int>(WebAnalyticsService::kBatchSize) + 2; ++i)
    AnalyticsManager::LogTrainingProgressComplete("basics", i);
  EXPECT_EQ(sink->pending(), 2u) << "a full batch went out at once";
  sink->Flush();
  ASSERT_TRUE(Await(
      [&] { return backend().AnalyticsEvents().size() == WebAnalyticsService::kBatchSize + 2; }));
  // The two posts may arrive in either order.
  std::set<int> steps;
  for (const Json& e : backend().AnalyticsEvents()) {
    EXPECT_EQ(e["EventName"], "tutorial_step");
    EXPECT_EQ(e["Body"]["tutorialId"], "basics");
    steps.insert(e["Body"]["stepIndex"].get<int>());
  }
  EXPECT_EQ(steps.size(), WebAnalyticsService::kBatchSize + 2);
  AnalyticsManager::SetIsReleaseConfig(false);
}

}  // namespace
}  // namespace lm
