#include "engine/core/BuildSettings.h"

#include <cstdlib>
#include <exception>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Files.h"
#include "engine/core/JsonReader.h"

namespace lm {
namespace {

// The text of `part` in the entry, none when it is there but not a text.
std::optional<std::string> TextPart(const Json& entry, const char* part) {
  const auto it = entry.find(part);
  if (it == entry.end()) return std::string();
  if (!it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

BuildSettings BuildSettings::Parse(std::string_view json, std::string_view source) {
  BuildSettings settings;
  const std::optional<Json> root = JsonReader::Parse(json);
  if (!root || !root->is_object()) {
    // The parser's own message would quote the text, which may hold keys.
    Debug::LogWarning(
        fmt::format("Build settings {} are not a JSON object; none are used", source));
    return settings;
  }
  for (const auto& [key, entry] : root->items()) {
    std::optional<std::string> value;
    std::optional<std::string> env;
    if (entry.is_object()) {
      value = TextPart(entry, "value");
      env = TextPart(entry, "env");
    }
    if (!value || !env) {
      Debug::LogWarning(fmt::format(
          "Build setting \"{}\" in {} is not of the form {{\"value\": text, \"env\": name}}; "
          "it is left out",
          key, source));
      continue;
    }
    settings.entries_.insert_or_assign(key, Entry{std::move(*value), std::move(*env)});
  }
  return settings;
}

BuildSettings BuildSettings::LoadBundled() {
  const std::string path = Application::FindBundledFile(kBundledFile);
  if (path.empty()) {
    Debug::LogError(fmt::format("Missing build settings {}", kBundledFile));
    return {};
  }
  try {
    return Parse(Files::ReadAll(path), kBundledFile);
  } catch (const std::exception& e) {
    Debug::LogError(fmt::format("Build settings {} couldn't be read: {}", kBundledFile, e.what()));
    return {};
  }
}

std::optional<std::string> BuildSettings::Get(std::string_view key) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  const Entry& entry = it->second;
  if (!entry.env.empty()) {
    const char* fromEnv = std::getenv(entry.env.c_str());
    if (fromEnv != nullptr && *fromEnv != '\0') return std::string(fromEnv);
  }
  if (entry.value.empty()) return std::nullopt;
  return entry.value;
}

}  // namespace lm
