#pragma once

#include <string>

namespace lm {

// The data folder kept in the browser's own storage (IndexedDB), so that levels and settings
// survive a reload: mounted over the folder at start, loaded before the game reads it, and
// written back after every safe save and whenever the page is hidden or left.
class BrowserStorage {
 public:
  // Starts loading what the folder held before; the game must not read it until loaded().
  static void Mount(const std::string& folder);
  static bool loaded();
};

}  // namespace lm
