#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "online/AnalyticsEventData.h"

namespace lm {

// A virtual-currency gain or spend as the analytics service takes it.
struct AnalyticsItemEvent {
  std::string currencyType;  // "soft"
  std::string transactionContext;
  float amount = 0.0f;
  std::string itemId;
  std::string itemType;
  std::optional<int> level;
  std::optional<std::string> transactionId;
  AnalyticsEventData eventData;
};

// The analytics service's events.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void ItemAcquired(const AnalyticsItemEvent& event) = 0;
  virtual void ItemSpent(const AnalyticsItemEvent& event) = 0;
  virtual void TutorialStart(const std::string& tutorialId, const AnalyticsEventData& data) = 0;
  virtual void TutorialStep(int stepIndex, const std::string& tutorialId,
                            const AnalyticsEventData& data) = 0;
  virtual void TutorialComplete(const std::string& tutorialId, const AnalyticsEventData& data) = 0;
  virtual void CustomEvent(const std::string& name, const AnalyticsEventData& data) = 0;
};

}  // namespace lm
