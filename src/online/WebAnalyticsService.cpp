#include "online/WebAnalyticsService.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/net/WebOperation.h"

namespace lm {
namespace {

Json ToJson(const AnalyticsEventData& data) {
  Json o = Json::object();
  for (const auto& [key, value] : data)
    o[key] = value;
  return o;
}

Json ToJson(const AnalyticsItemEvent& e) {
  Json o{{"currencyType", e.currencyType},
         {"transactionContext", e.transactionContext},
         {"amount", e.amount},
         {"itemId", e.itemId},
         {"itemType", e.itemType},
         {"eventData", ToJson(e.eventData)}};
  if (e.level) o["level"] = *e.level;
  if (e.transactionId) o["transactionId"] = *e.transactionId;
  return o;
}

}  // namespace

WebAnalyticsService::WebAnalyticsService(std::string url, double timeoutSeconds)
    : url_(std::move(url)), timeoutSeconds_(timeoutSeconds) {}

WebAnalyticsService::~WebAnalyticsService() = default;

void WebAnalyticsService::Add(const std::string& eventName, Json body) {
  if (batch_.empty()) oldest_ = std::chrono::steady_clock::now();
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  batch_.push_back(
      {{"EventName", eventName},
       {"Timestamp", std::chrono::duration_cast<std::chrono::milliseconds>(now).count()},
       {"Body", std::move(body)}});
  if (batch_.size() >= kBatchSize) Flush();
}

void WebAnalyticsService::ItemAcquired(const AnalyticsItemEvent& event) {
  Add("item_acquired", ToJson(event));
}

void WebAnalyticsService::ItemSpent(const AnalyticsItemEvent& event) {
  Add("item_spent", ToJson(event));
}

void WebAnalyticsService::TutorialStart(const std::string& tutorialId,
                                        const AnalyticsEventData& data) {
  Add("tutorial_start", {{"tutorialId", tutorialId}, {"eventData", ToJson(data)}});
}

void WebAnalyticsService::TutorialStep(int stepIndex, const std::string& tutorialId,
                                       const AnalyticsEventData& data) {
  Add("tutorial_step",
      {{"stepIndex", stepIndex}, {"tutorialId", tutorialId}, {"eventData", ToJson(data)}});
}

void WebAnalyticsService::TutorialComplete(const std::string& tutorialId,
                                           const AnalyticsEventData& data) {
  Add("tutorial_complete", {{"tutorialId", tutorialId}, {"eventData", ToJson(data)}});
}

void WebAnalyticsService::CustomEvent(const std::string& name, const AnalyticsEventData& data) {
  Add("custom_event", {{"name", name}, {"eventData", ToJson(data)}});
}

void WebAnalyticsService::Tick() {
  if (!batch_.empty() && std::chrono::steady_clock::now() - oldest_ >= kMaxWait) Flush();
}

void WebAnalyticsService::Flush() {
  if (batch_.empty() || url_.empty()) return;
  Json events = Json::array();
  for (Json& e : std::exchange(batch_, {}))
    events.push_back(std::move(e));
  WebRequest request = WebRequest::Post(
      url_, Json{{"Events", events}}.dump(-1, ' ', false, Json::error_handler_t::replace),
      "application/json");
  request.timeoutSeconds = timeoutSeconds_;
  std::erase_if(posts_, [](const auto& op) { return !op->keepWaiting(); });
  posts_.push_back(WebOperation::Send(std::move(request), [](const WebResponse& r) {
    if (!r.succeeded()) Debug::LogWarning("Analytics events were not delivered: " + r.error);
  }));
}

}  // namespace lm
