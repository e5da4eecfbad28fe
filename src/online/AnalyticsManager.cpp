#include "online/AnalyticsManager.h"

#include <nlohmann/json.hpp>

#include "online/AnalyticsService.h"

namespace lm {
namespace {

AnalyticsService* g_service = nullptr;

// The service when events may be sent, else none.
AnalyticsService* Sending() {
  return AnalyticsManager::isReleaseConfig ? g_service : nullptr;
}

AnalyticsItemEvent Currency(const std::string& vcType, int32_t amount,
                            const std::string& sourceType, const std::string& sourceId) {
  AnalyticsItemEvent e;
  e.currencyType = "soft";
  e.transactionContext = sourceType;
  e.amount = static_cast<float>(amount);
  e.itemId = vcType;
  e.itemType = "VirtualCurrency";
  e.eventData = {{"sourceId", sourceId}};
  return e;
}

}  // namespace

bool AnalyticsManager::isReleaseConfig = false;

void AnalyticsManager::SetIsReleaseConfig(bool isRelease) {
  isReleaseConfig = isRelease;
}

void AnalyticsManager::SetService(AnalyticsService* service) {
  g_service = service;
}

AnalyticsService* AnalyticsManager::service() {
  return g_service;
}

void AnalyticsManager::LogVCSource(const std::string& vcType, int32_t amount,
                                   const std::string& sourceType, const std::string& sourceId) {
  if (auto* s = Sending()) s->ItemAcquired(Currency(vcType, amount, sourceType, sourceId));
}

void AnalyticsManager::LogVCSink(const std::string& vcType, int32_t amount,
                                 const std::string& sourceType, const std::string& sourceId) {
  if (auto* s = Sending()) s->ItemSpent(Currency(vcType, amount, sourceType, sourceId));
}

void AnalyticsManager::LogTrainingProgressStart(const std::string& lesson) {
  if (auto* s = Sending()) s->TutorialStart(lesson, {});
}

void AnalyticsManager::LogTrainingProgressComplete(const std::string& lesson) {
  if (auto* s = Sending()) s->TutorialComplete(lesson, {});
}

void AnalyticsManager::LogTrainingProgressComplete(const std::string& lesson, int32_t step) {
  if (auto* s = Sending()) s->TutorialStep(step, lesson, {});
}

void AnalyticsManager::LogCustomEvent(const std::string& eventName) {
  if (auto* s = Sending()) s->CustomEvent(eventName, {});
}

void AnalyticsManager::LogCustomEvent(const std::string& eventName,
                                      const AnalyticsEventData& dCustom) {
  if (auto* s = Sending()) s->CustomEvent(eventName, dCustom);
}

}  // namespace lm
