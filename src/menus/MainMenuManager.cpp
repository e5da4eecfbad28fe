#include "menus/MainMenuManager.h"

#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "menus/DialogNameLevel.h"
#include "menus/DialogSettings.h"
#include "menus/ScreenMain.h"
#include "menus/ScreenPlay.h"

namespace lm {
namespace {
const glm::quat kUpright(1.0f, 0.0f, 0.0f, 0.0f);
}  // namespace

void MainMenuManager::Start() {
  if (opensOnTitle) {
    OpenScreenMain();
  } else {
    OpenScreenPlay();
  }
}

void MainMenuManager::OpenScreenPlay() {
  if (screenMain) screenMain->Close();
  if (screenPlay) screenPlay->Open();
}

void MainMenuManager::OpenScreenMain() {
  if (screenPlay) screenPlay->Close();
  if (screenMain) screenMain->Open();
}

void MainMenuManager::OpenSettings() {
  if (!settingsDialogPrefab) return;
  Instantiate(*settingsDialogPrefab, DialogPlace(), kUpright)->Open(cameraDialogs.Get());
}

DialogNameLevel* MainMenuManager::CreateNameLevelDialog() const {
  if (!nameLevelDialog) return nullptr;
  return Instantiate(*nameLevelDialog, DialogPlace(), kUpright);
}

void MainMenuManager::OnBack() {
  if (screenPlay && screenPlay->IsOpen()) OpenScreenMain();
}

glm::vec3 MainMenuManager::DialogPlace() const {
  const glm::vec3 camera = cameraDialogs ? cameraDialogs->transform().position() : glm::vec3(0.0f);
  return {camera.x, camera.y, kDialogDepth};
}

}  // namespace lm
