#include "engine/web/BrowserStorage.h"

#include "engine/core/Files.h"

// In web/library.js.
extern "C" {
void lm_storage_mount(const char* folder);
int lm_storage_loaded();
void lm_storage_flush();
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

}  // namespace lm
