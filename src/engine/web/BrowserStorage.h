#pragma once

#include <string>

namespace lm {

// The data folder kept in the browser's own storage (IndexedDB), so that levels and settings
// survive a reload: loaded before the game reads it, and each changed file written back after a
// safe save, soon after any other change, and whenever the page is hidden or left. The page's
// other tabs write their own changes; this one takes theirs into its folder as they come.
class BrowserStorage {
 public:
  // Starts loading what the folder held before; the game must not read it until loaded().
  static void Mount(const std::string& folder);
  static bool loaded();
  // Whether the browser has no storage for the page: the folder then lives in memory only and
  // is gone with the page. Known once loaded().
  static bool memoryOnly();
  // How many writes to the browser's storage have failed so far (a full or refused storage);
  // their files are written again later.
  static int failedWrites();
  // How many times so far files that another tab wrote came into the folder.
  static int changesFromOthers();
};

}  // namespace lm
