#include "content/scenes/SceneBuilders.h"
#include "content/templates/SplashTemplates.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/render/Camera.h"
#include "startup/Main.h"

namespace lm {

void BuildMainScene() {
  const Camera* camera = SplashTemplates::MakeCamera();
  Main* main = CreateGameObject("Main")->AddComponent<Main>();
  main->companySplashPrefab = SplashTemplates::Studio(SplashTemplates::StyleFor(*camera));
}

}  // namespace lm
