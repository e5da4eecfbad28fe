#include "levels/ExampleLevels.h"

#include <string>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Files.h"

namespace lm {

namespace fs = std::filesystem;

namespace {

const char* const kExampleNames[] = {"First Steps", "Up and Over", "Wall Runner"};

}  // namespace

std::vector<fs::path> ExampleLevels::BundledFiles() {
  std::vector<fs::path> files;
  for (const char* name : kExampleNames) {
    const std::string path =
        Application::FindBundledFile(std::string("assets/levels/examples/") + name + ".lvl");
    if (!path.empty()) files.emplace_back(path);
  }
  return files;
}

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
  // A folder that can't be written is the player's device, not a fault of the game: the
  // player has been told about it once already (the settings can't be saved either).
  if (!fs::create_directory(scratch, error)) {
    Debug::LogWarning(fmt::format("Can't set out the example levels: {}", error.message()));
    return false;
  }
  for (const fs::path& file : files) {
    std::string contents;
    try {
      contents = Files::ReadAll(file);
    } catch (const std::system_error& e) {
      Debug::LogError(fmt::format("Can't copy an example level: {}", e.what()));
      continue;
    }
    try {
      Files::ReplaceAtomically(scratch / file.filename(), contents, data);
    } catch (const std::system_error& e) {
      // No half set: a folder with some of the examples would never get the others.
      Debug::LogWarning(fmt::format("Can't set out the example levels: {}", e.what()));
      fs::remove_all(scratch, error);
      return false;
    }
  }
  fs::rename(scratch, folder, error);
  if (!error) return true;
  Debug::LogWarning(fmt::format("Can't set out the example levels: {}", error.message()));
  fs::remove_all(scratch, error);
  return false;
}

}  // namespace lm
