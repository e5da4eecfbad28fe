#include "levels/ExampleLevels.h"

#include <system_error>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Files.h"

namespace lm {

namespace fs = std::filesystem;

bool ExampleLevels::CopyOnFirstStart(std::span<const fs::path> files) {
  const fs::path data = Application::persistentDataPath();
  const fs::path folder = data / "myLevels";
  std::error_code error;
  // Anything there, or a folder that can't be looked at, counts as a player's folder.
  if (files.empty() || fs::symlink_status(folder, error).type() != fs::file_type::not_found)
    return false;
  // Not a level folder, so a crash half-way leaves nothing the browser would list.
  const fs::path scratch = data / "myLevels.examples";
  fs::remove_all(scratch, error);
  if (!fs::create_directory(scratch, error)) {
    Debug::LogError(fmt::format("Can't set out the example levels: {}", error.message()));
    return false;
  }
  for (const fs::path& file : files) {
    try {
      Files::ReplaceAtomically(scratch / file.filename(), Files::ReadAll(file), data);
    } catch (const std::system_error& e) {
      Debug::LogError(fmt::format("Can't copy an example level: {}", e.what()));
    }
  }
  fs::rename(scratch, folder, error);
  if (!error) return true;
  Debug::LogError(fmt::format("Can't set out the example levels: {}", error.message()));
  fs::remove_all(scratch, error);
  return false;
}

}  // namespace lm
