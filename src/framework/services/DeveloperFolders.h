#pragma once

#include <filesystem>
#include <string_view>

namespace lm {

// The folders of the developers' content tools, from the settings of the build (so that each
// machine can hand in its own through the environment): a relative folder lies in the app's
// data folder.
class DeveloperFolders {
 public:
  static constexpr std::string_view kCsvData = "csvDataFolder";
  static constexpr std::string_view kTiles = "tileFolder";

  // The folder of that setting; empty, with a warning, when the build sets none.
  static std::filesystem::path Get(std::string_view setting);
  // Whether `path` names something inside `folder` (by the names alone: "..", a root or a
  // folder of another name leave it).
  static bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder);
};

}  // namespace lm
