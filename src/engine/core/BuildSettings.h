#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace lm {

// The settings of the build: web addresses, service identifiers and their keys. They ship in
// "assets/settings/build.json", one JSON object whose entries read
//   "key": {"value": "text", "env": "NAME_OF_AN_ENVIRONMENT_VARIABLE"}
// (either part may be left out). A set, non-empty variable overrides the file's value, so that
// a build machine can hand in addresses and keys that the repository does not hold. Values may
// be secret: they are never logged; warnings name the entry only.
class BuildSettings {
 public:
  static constexpr std::string_view kBundledFile = "assets/settings/build.json";

  BuildSettings() = default;
  // The settings of a JSON text; `source` names it in warnings. Malformed entries are left
  // out with a warning, and a text that is no JSON object gives no settings at all.
  static BuildSettings Parse(std::string_view json, std::string_view source);
  // The settings that ship with the game; none (with an error) when the file is missing.
  static BuildSettings LoadBundled();

  // The environment's value when the entry names a set, non-empty variable, else the file's;
  // none when neither has a non-empty one.
  std::optional<std::string> Get(std::string_view key) const;

 private:
  struct Entry {
    std::string value;
    std::string env;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace lm
