#pragma once

#include <filesystem>
#include <span>
#include <vector>

namespace lm {

// The levels a new player finds in the level browser: on the first start, when the data folder
// has no level folder at all, the bundled example files are copied into a new one. A level
// folder that exists, even an empty one, is never touched. Every start copies them before
// anything lists the levels or makes the folder, whatever its first scene.
class ExampleLevels {
 public:
  // The bundled example files (assets/levels/examples) that this build finds.
  static std::vector<std::filesystem::path> BundledFiles();
  // Copies the files (keeping their names) into a new level folder; true if it made one. The
  // folder appears whole or not at all: the copies are made in a scratch folder beside it,
  // which is then renamed. A bundled file that can't be read is left out with an error line;
  // when the data folder can't be written, nothing is set out, with a warning.
  static bool CopyOnFirstStart(std::span<const std::filesystem::path> files);
};

}  // namespace lm
