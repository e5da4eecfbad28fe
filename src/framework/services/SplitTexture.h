#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/object/Component.h"

namespace lm {

class Texture2D;

// A content tool for the developers: when `process` is set, cuts `useTexture` into a grid of
// `columns` × `rows` tiles and writes them once as PNG files savePath + saveName + number +
// ".png" in the build's tile folder (DeveloperFolders), numbered row by row from the top-left
// tile. Names that would leave the tile folder and tiles without pixels are refused.
class SplitTexture : public Component {
  LM_COMPONENT(SplitTexture, Component)

 public:
  std::shared_ptr<Texture2D> useTexture;
  int columns = 1;
  int rows = 1;
  std::string savePath;  // a prefix inside the tile folder, such as "ground/"
  std::string saveName;  // the file names' prefix
  bool process = false;

 protected:
  void Update() override;

 private:
  void WriteTiles(const std::filesystem::path& folder) const;
};

}  // namespace lm
