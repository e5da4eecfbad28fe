#include "engine/web/BrowserStorage.h"

#include "engine/core/Files.h"

// In web/library.js.
extern "C" {
void lm_storage_mount(const char* folder);
int lm_storage_loaded();
void lm_storage_flush();
int lm_storage_memory_only();
int lm_storage_failed_writes();
int lm_storage_changes_from_others();
}

namespace lm {

void BrowserStorage::Mount(const std::string& folder) {
  lm_storage_mount(folder.c_str());
  // A save is only safe once it is in the browser's storage as well.
  Files::SetReplacedListener([] { lm_storage_flush(); });
}

bool BrowserStorage::loaded() {
  return lm_storage_loaded() != 0;
}

bool BrowserStorage::memoryOnly() {
  return lm_storage_memory_only() != 0;
}

int BrowserStorage::failedWrites() {
  return lm_storage_failed_writes();
}

int BrowserStorage::changesFromOthers() {
  return lm_storage_changes_from_others();
}

}  // namespace lm
