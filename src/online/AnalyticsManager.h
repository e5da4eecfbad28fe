#pragma once

#include <cstdint>
#include <string>

#include "online/AnalyticsEventData.h"

namespace lm {

class AnalyticsService;

// The game's analytics events: currency gains and spends, tutorial ("training") progress and
// custom events, to the analytics service. Nothing is sent while `isReleaseConfig` is false,
// which it is until a release build's settings switch it on, so tests and development runs
// never report to a live service.
class AnalyticsManager {
 public:
  static bool isReleaseConfig;

  static void SetIsReleaseConfig(bool isRelease);
  // The service the events go to (not owned); none: they go nowhere.
  static void SetService(AnalyticsService* service);
  static AnalyticsService* service();

  static void LogVCSource(const std::string& vcType, int32_t amount, const std::string& sourceType,
                          const std::string& sourceId);
  static void LogVCSink(const std::string& vcType, int32_t amount, const std::string& sourceType,
                        const std::string& sourceId);
  static void LogTrainingProgressStart(const std::string& lesson);
  static void LogTrainingProgressComplete(const std::string& lesson);
  // A step of the lesson (not its completion).
  static void LogTrainingProgressComplete(const std::string& lesson, int32_t step);
  static void LogCustomEvent(const std::string& eventName);
  static void LogCustomEvent(const std::string& eventName, const AnalyticsEventData& dCustom);
};

}  // namespace lm
