#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace lm {

// File operations for the player's data. Failures throw std::system_error naming the file.
class Files {
 public:
  // The whole content of the file.
  static std::string ReadAll(const std::filesystem::path& path);

  // Replaces the content of `target` so that a crash, a kill or a full disk at any moment leaves
  // either the old file or the new one, never a part: the bytes go into a new file in
  // `scratchFolder` (which must be on the target's file system and must not be a folder whose
  // files are read as data), are flushed to the disk, and the new file is renamed over `target`.
  // On failure `target` is untouched and the new file is removed.
  static void ReplaceAtomically(const std::filesystem::path& target, std::string_view contents,
                                const std::filesystem::path& scratchFolder);

  // Removes the new files that ReplaceAtomically left in `scratchFolder` when the process died
  // before their rename: only files of the names it gives, only in that folder itself. Returns
  // how many it removed; never throws.
  static int RemoveLeftoverScratchFiles(const std::filesystem::path& scratchFolder);

  // Called after each replacement that worked: a platform whose files live in memory until
  // written out (the browser's) writes them then. One listener; an empty one removes it.
  static void SetReplacedListener(std::function<void()> listener);
};

}  // namespace lm
