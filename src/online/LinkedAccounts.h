#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lm {

// The transfer service's lookup answer: platform names ("IOSDevice", "AndroidDevice",
// "Custom", ...) to the platform user ids linked with them, in the order of the answer.
class LinkedAccounts {
 public:
  using Entry = std::pair<std::string, std::string>;

  // Replaces the value of a platform already there, keeping its place; else appends.
  void Set(const std::string& platform, const std::string& platformUserId);
  bool Remove(const std::string& platform);
  bool Contains(const std::string& platform) const;
  const std::vector<Entry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }

  // Device and custom identifiers are personal: log lines show only their last four
  // characters.
  static bool IsDeviceIdentifier(const std::string& platform);
  static std::string Masked(const std::string& platform, const std::string& platformUserId);

 private:
  std::vector<Entry> entries_;
};

}  // namespace lm
