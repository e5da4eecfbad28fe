#include "content/scenes/mainMenu/MainMenuFit.h"

#include <algorithm>
#include <string>

#include "content/scenes/mainMenu/MainMenuLayout.h"
#include "content/templates/MenuTemplates.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/render/Camera.h"
#include "menus/LevelSelectEntry.h"
#include "menus/ScreenMain.h"
#include "menus/ScreenPlay.h"

namespace lm {

void MainMenuFit::MakeScreens(MainMenuManager& menu, GameObject* gameCtrl, GameObject& account,
                              ScrollInputCtrl* scroll, KTRAudioTransmitter* sound,
                              LevelSelectEntry* entry) {
  const MainMenuLayout layout = MainMenuLayout::ForScreen();
  for (const Ref<Camera>& camera : {menu.cameraUI, menu.cameraDialogs}) {
    if (camera) camera->orthographicSize = layout.uiCameraSize;
  }
  ScreenMain* title = Instantiate(*layout.TitleScreen(gameCtrl), nullptr);
  title->mainMenuMngr = &menu;
  title->Close();
  ScreenPlay* browser = Instantiate(*layout.BrowserScreen(account), nullptr);
  browser->mainMenuMngr = &menu;
  browser->scrollInputCtrl = scroll;
  browser->audioInput = sound;
  browser->levelSelectEntryPrefab = entry;
  menu.screenMain = title;
  menu.screenPlay = browser;
}

void MainMenuFit::OnScreenLayout() {
  const glm::ivec2 screen{Screen::width(), Screen::height()};
  // The screen layout keeps the scale of the menu's camera that the menu's layout picks.
  if (screenLayout) {
    screenLayout->SetPixelsPerUnit(static_cast<float>(std::max(screen.y, 1)) /
                                   (2.0f * MainMenuLayout::ForScreen().uiCameraSize));
  }
  settled_ = 0.0f;
}

void MainMenuFit::Update() {
  if (glm::ivec2(Screen::width(), Screen::height()) == builtFor) return;
  settled_ += Time::unscaledDeltaTime();
  if (settled_ >= kSettleSeconds) Rebuild();
}

void MainMenuFit::Rebuild() {
  builtFor = {Screen::width(), Screen::height()};
  if (!menu || !account) return;
  ScreenMain* oldTitle = menu->screenMain.Get();
  ScreenPlay* oldBrowser = menu->screenPlay.Get();
  if (oldTitle == nullptr || oldBrowser == nullptr) return;

  // What the player has now.
  const bool browsing = oldBrowser->contentParent && oldBrowser->contentParent->activeSelf();
  const LevelSelectEntry* selected = oldBrowser->selectedEntry();
  const bool hadSelection = selected != nullptr && !selected->IsCreateNew();
  const std::string selectedName = hadSelection ? selected->sLevelName : std::string();
  float scrolled = 0.0f;
  if (oldBrowser->scrollZoneLevels && oldBrowser->scrollZoneLevels->scrollTrans)
    scrolled = oldBrowser->scrollZoneLevels->scrollTrans->localPosition().y;

  {
    SpawnBatch batch;
    // The entries too are made anew: their buttons are sized for the screen they are made on.
    MakeScreens(*menu, gameCtrl.Get(), *account, oldBrowser->scrollInputCtrl.Get(),
                oldBrowser->audioInput.Get(),
                MenuTemplates::LevelEntry(MainMenuLayout::ForScreen().gridStyle()));
  }
  oldTitle->gameObject().SetActive(false);
  oldBrowser->gameObject().SetActive(false);
  Destroy(&oldTitle->gameObject());
  Destroy(&oldBrowser->gameObject());

  if (!browsing) {
    menu->OpenScreenMain();
    return;
  }
  menu->OpenScreenPlay();
  ScreenPlay& browser = *menu->screenPlay;
  if (ScrollZone* zone = browser.scrollZoneLevels.Get()) {
    // As far down as the grid, laid out for the new width, still reaches.
    zone->SetAtPos({0.0f, std::clamp(scrolled, 0.0f, std::max(0.0f, zone->scrollableDistance.y))});
  }
  if (!hadSelection) return;
  for (const Ref<LevelSelectEntry>& entry : browser.entries()) {
    if (entry && !entry->IsCreateNew() && entry->sLevelName == selectedName) {
      entry->OnSelected();
      break;
    }
  }
}

}  // namespace lm
