#include "app/MainEntry.h"

#include "engine/SceneManager.h"

namespace lm {

void MainEntry::Start() {
  SceneManager::LoadScene("main");
}

}  // namespace lm
