#include "online/LinkedAccounts.h"

#include <algorithm>

namespace lm {

void LinkedAccounts::Set(const std::string& platform, const std::string& platformUserId) {
  const auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& e) { return e.first == platform; });
  if (it != entries_.end()) {
    it->second = platformUserId;
  } else {
    entries_.emplace_back(platform, platformUserId);
  }
}

bool LinkedAccounts::Remove(const std::string& platform) {
  return std::erase_if(entries_, [&](const Entry& e) { return e.first == platform; }) > 0;
}

bool LinkedAccounts::Contains(const std::string& platform) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.first == platform; });
}

bool LinkedAccounts::IsDeviceIdentifier(const std::string& platform) {
  return platform == "IOSDevice" || platform == "AndroidDevice" || platform == "Custom";
}

std::string LinkedAccounts::Masked(const std::string& platform, const std::string& platformUserId) {
  if (!IsDeviceIdentifier(platform)) return platformUserId;
  const size_t shown = platformUserId.size() > 8 ? 4 : 0;
  return "..." + platformUserId.substr(platformUserId.size() - shown);
}

}  // namespace lm
