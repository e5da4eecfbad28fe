#include "startup/MainEntry.h"

#include "engine/object/SceneManager.h"
#include "framework/services/SceneNames.h"

namespace lm {

void MainEntry::Start() {
  SceneManager::LoadScene(kMainScene);
}

}  // namespace lm
