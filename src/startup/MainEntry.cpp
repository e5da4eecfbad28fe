#include "startup/MainEntry.h"

#include "engine/object/SceneManager.h"

namespace lm {

void MainEntry::Start() {
  SceneManager::LoadScene("main");
}

}  // namespace lm
