#include "content/GameServices.h"
#include "content/scenes/SceneBuilders.h"
#include "content/templates/DevTemplates.h"
#include "content/templates/SplashTemplates.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/render/Camera.h"
#include "framework/services/Global.h"
#include "framework/ui/ProgressBar.h"
#include "startup/GameCtrl.h"
#include "startup/TimeUICtrl.h"

namespace lm {

void BuildLoadGameScene() {
  CreateGameObject("Global")->AddComponent<Global>();
  const Camera* camera = SplashTemplates::MakeCamera();
  const SplashTemplates::Style style = SplashTemplates::StyleFor(*camera);
  GameCtrl* ctrl = GameServices::Build();
  ctrl->companySplashPrefab = SplashTemplates::Studio(style);
  ctrl->gameSplashPrefab = SplashTemplates::Title(style);
  ctrl->loadBarPrefab = SplashTemplates::LoadBar(style);
  // The start-up controller takes the time panel away as it wakes; until then it sleeps too,
  // for its buttons' sounds would wake before the settings are in the registry.
  const float halfWidth = camera->orthographicSize * camera->aspect();
  TimeUICtrl* panel =
      Instantiate(*DevTemplates::TimePanel(style, {halfWidth, camera->orthographicSize}), nullptr);
  panel->gameObject().SetActive(false);
  ctrl->timeUICtrl = panel;
}

}  // namespace lm
