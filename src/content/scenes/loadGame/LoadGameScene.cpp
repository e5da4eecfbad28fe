#include <string>
#include <vector>

#include "content/GameServices.h"
#include "content/scenes/SceneBuilders.h"
#include "content/templates/DevTemplates.h"
#include "content/templates/SplashTemplates.h"
#include "engine/core/Application.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/render/Camera.h"
#include "framework/services/Global.h"
#include "framework/ui/ProgressBar.h"
#include "startup/GameCtrl.h"
#include "startup/TimeUICtrl.h"

namespace lm {
namespace {

// The levels a new player finds in the browser, from assets/levels/examples.
const char* const kExampleLevels[] = {"First Steps", "Up and Over", "Wall Runner"};

std::vector<std::filesystem::path> ExampleLevelFiles() {
  std::vector<std::filesystem::path> files;
  for (const char* name : kExampleLevels) {
    const std::string path =
        Application::FindBundledFile(std::string("assets/levels/examples/") + name + ".lvl");
    if (!path.empty()) files.emplace_back(path);
  }
  return files;
}

}  // namespace

void BuildLoadGameScene() {
  CreateGameObject("Global")->AddComponent<Global>();
  const Camera* camera = SplashTemplates::MakeCamera();
  const SplashTemplates::Style style = SplashTemplates::StyleFor(*camera);
  GameCtrl* ctrl = GameServices::Build();
  ctrl->companySplashPrefab = SplashTemplates::Studio(style);
  ctrl->gameSplashPrefab = SplashTemplates::Title(style);
  ctrl->loadBarPrefab = SplashTemplates::LoadBar(style);
  ctrl->exampleLevels = ExampleLevelFiles();
  // The start-up controller takes the time panel away as it wakes; until then it sleeps too,
  // for its buttons' sounds would wake before the settings are in the registry.
  const float halfWidth = camera->orthographicSize * camera->aspect();
  TimeUICtrl* panel =
      Instantiate(*DevTemplates::TimePanel(style, {halfWidth, camera->orthographicSize}), nullptr);
  panel->gameObject().SetActive(false);
  ctrl->timeUICtrl = panel;
}

}  // namespace lm
