#include "content/scenes/SceneBuilders.h"
#include "content/scenes/mainMenu/BrowserSignIn.h"
#include "content/scenes/mainMenu/MainMenuFit.h"
#include "content/scenes/mainMenu/MainMenuLayout.h"
#include "content/templates/Colours.h"
#include "content/templates/DialogTemplates.h"
#include "content/templates/MenuTemplates.h"
#include "content/templates/WidgetTemplates.h"
#include "engine/core/Application.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/object/SceneManager.h"
#include "engine/render/Camera.h"
#include "framework/services/GameHost.h"
#include "framework/services/Global.h"
#include "framework/services/SceneNames.h"
#include "framework/ui/BackKey.h"
#include "framework/ui/InputManager.h"
#include "framework/ui/ScreenLayout.h"
#include "framework/ui/ScrollInputCtrl.h"
#include "levels/LevelInventoryManager.h"
#include "menus/DialogNameLevel.h"
#include "menus/DialogSettings.h"
#include "menus/MainMenuManager.h"

namespace lm {
namespace {

using Layout = MainMenuLayout;

Camera* MakeCamera(const char* name, float size, int layer, float depth) {
  GameObject* o = CreateGameObject(name);
  o->SetLayer(layer);
  o->transform().SetPosition({0.0f, 0.0f, -10.0f});
  auto* camera = o->AddComponent<Camera>();
  camera->orthographicSize = size;
  camera->depth = depth;
  camera->cullingMask = 1u << layer;
  return camera;
}

}  // namespace

void BuildMainMenuScene() {
  // The menu needs the services and texts that the loading scene sets up: started on its own
  // (a developer's --scene), it goes through the start-up first.
  if (!Global::gameCtrl) {
    SceneManager::LoadScene(kLoadGameScene);
    return;
  }
  // First, so that the levels are listed before the browser fills its grid.
  CreateGameObject("LevelInventory")->AddComponent<LevelInventoryManager>();

  const Layout layout = Layout::ForScreen();
  Camera* grid = MakeCamera("Grid Camera", Layout::kGridCameraSize, Layout::kGridLayer, 0.0f);
  grid->gameObject().SetTag("MainCamera");
  grid->backgroundColor = Colours::kSky;
  Camera* ui = MakeCamera("Menu Camera", layout.uiCameraSize, Layout::kUiLayer, 1.0f);
  ui->clearFlags = CameraClearFlags::DepthOnly;
  Camera* dialogs = MakeCamera("Dialog Camera", layout.uiCameraSize, Layout::kDialogLayer, 2.0f);
  dialogs->clearFlags = CameraClearFlags::DepthOnly;

  GameObject* input = CreateGameObject("Input");
  // The interface's camera is listed last, so it is tried first.
  input->AddComponent<InputManager>()->inputCameras = {grid, ui};
  auto* scroll = input->AddComponent<ScrollInputCtrl>();
  scroll->inputCamera = grid;

  auto* menu = CreateGameObject("MainMenu")->AddComponent<MainMenuManager>();
  menu->cameraUI = ui;
  menu->cameraDialogs = dialogs;
  // Left, the tutorial comes back to the title screen it was started from.
  menu->opensOnTitle = Global::gameCtrl->TakeMenuOpensOnTitle();
  menu->settingsDialogPrefab = DialogTemplates::Settings(layout.dialogStyle());
  menu->nameLevelDialog = DialogTemplates::NameLevel(layout.dialogStyle());
  input->AddComponent<BackKey>()->screen = &menu->gameObject();

  GameObject* ctrl = Global::gameCtrl ? &Global::gameCtrl->gameObject() : nullptr;
  GameObject* account = BrowserSignIn::MakeAccount();
  MainMenuFit::MakeScreens(*menu, ctrl, *account, scroll, WidgetTemplates::Click(),
                           MenuTemplates::LevelEntry(layout.gridStyle()));

  // A resized window or a turned phone lays the screens out again.
  GameObject* fitObject = CreateGameObject("MenuFit");
  auto* fit = fitObject->AddComponent<MainMenuFit>();
  fit->menu = menu;
  fit->gameCtrl = ctrl;
  fit->account = account;
  fit->builtFor = {Screen::width(), Screen::height()};
  auto* screenLayout = CreateGameObject("ScreenLayout")->AddComponent<ScreenLayout>();
  screenLayout->camera = ui;
  screenLayout->followers = {dialogs};
  screenLayout->designSize = {2.0f * layout.uiHalfWidth(), 2.0f * layout.uiCameraSize};
  screenLayout->listeners = {fitObject};
  fit->screenLayout = screenLayout;
}

}  // namespace lm
