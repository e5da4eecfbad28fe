#include "startup/Main.h"

#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/object/SceneManager.h"
#include "framework/services/SceneNames.h"

namespace lm {

Ref<Main> Main::instance;

void Main::Start() {
  if (instance && instance.Get() != this) {
    Destroy(&gameObject());
    return;
  }
  instance = this;
  if (companySplashPrefab) Instantiate(*companySplashPrefab);
  DontDestroyOnLoad(gameObject());
  SceneManager::LoadScene(kLoadGameScene);
}

}  // namespace lm
