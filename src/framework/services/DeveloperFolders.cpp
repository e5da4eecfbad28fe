#include "framework/services/DeveloperFolders.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/BuildSettings.h"
#include "engine/core/Debug.h"

namespace lm {

std::filesystem::path DeveloperFolders::Get(std::string_view setting) {
  const std::optional<std::string> folder = BuildSettings::LoadBundled().Get(setting);
  if (!folder) {
    Debug::LogWarning("ERROR: the build sets no folder \"" + std::string(setting) + "\"");
    return {};
  }
  const std::filesystem::path path(*folder);
  return path.is_absolute() ? path
                            : std::filesystem::path(Application::persistentDataPath()) / path;
}

bool DeveloperFolders::IsInside(const std::filesystem::path& path,
                                const std::filesystem::path& folder) {
  const std::filesystem::path relative =
      path.lexically_normal().lexically_relative(folder.lexically_normal());
  return !relative.empty() && *relative.begin() != ".." && *relative.begin() != ".";
}

}  // namespace lm
