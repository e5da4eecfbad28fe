#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"
#include "online/AnalyticsService.h"

namespace lm {

class WebOperation;

// The analytics sink at the address of the build settings: events are gathered and posted in
// batches, {"Events": [{"EventName", "Timestamp", "Body"}, ...]}, when a batch is full or
// the oldest event has waited a few seconds. A batch still waiting when the game quits is lost.
class WebAnalyticsService : public AnalyticsService {
 public:
  static constexpr size_t kBatchSize = 25;
  static constexpr std::chrono::seconds kMaxWait{5};

  WebAnalyticsService(std::string url, double timeoutSeconds);
  ~WebAnalyticsService() override;

  void ItemAcquired(const AnalyticsItemEvent& event) override;
  void ItemSpent(const AnalyticsItemEvent& event) override;
  void TutorialStart(const std::string& tutorialId, const AnalyticsEventData& data) override;
  void TutorialStep(int stepIndex, const std::string& tutorialId,
                    const AnalyticsEventData& data) override;
  void TutorialComplete(const std::string& tutorialId, const AnalyticsEventData& data) override;
  void CustomEvent(const std::string& name, const AnalyticsEventData& data) override;

  // Posts the batch when it has waited long enough; called once a frame.
  void Tick();
  void Flush();
  size_t pending() const { return batch_.size(); }

 private:
  void Add(const std::string& eventName, Json body);

  std::string url_;
  double timeoutSeconds_;
  std::vector<Json> batch_;
  std::chrono::steady_clock::time_point oldest_;
  std::vector<std::shared_ptr<WebOperation>> posts_;
};

}  // namespace lm
