#include "menus/ScreenMain.h"

#include "engine/object/GameObject.h"
#include "menus/MainMenuManager.h"

namespace lm {

void ScreenMain::Open() {
  if (contentParent) contentParent->SetActive(true);
}

void ScreenMain::Close() {
  if (contentParent) contentParent->SetActive(false);
}

void ScreenMain::OnBtnPlay() {
  if (mainMenuMngr) mainMenuMngr->OpenScreenPlay();
}

void ScreenMain::OnBtnSettings() {
  if (mainMenuMngr) mainMenuMngr->OpenSettings();
}

}  // namespace lm
