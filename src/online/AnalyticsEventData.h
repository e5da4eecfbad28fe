#pragma once

#include <map>
#include <string>

#include "engine/core/JsonReader.h"

namespace lm {

// What an analytics event carries beside its name: values by key.
using AnalyticsEventData = std::map<std::string, Json>;

}  // namespace lm
