#include "startup/GameCtrl.h"

#include "engine/core/Application.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "framework/services/Global.h"
#include "framework/services/KTRAudioTransmitter.h"
#include "framework/services/KTRGameSettings.h"
#include "framework/services/KTRGameText.h"
#include "framework/services/KTRMusicManager.h"
#include "framework/ui/PopUp.h"

namespace lm {
namespace {
// The music rises under the end of the jingle.
constexpr float kMusicFadeIn = 2.0f;
}  // namespace

void GameCtrl::Awake() {
  Global::gameCtrl = this;
  Global::openDialogSlot = &openDialog;
  if (Application::isMobilePlatform()) {
    Application::SetTargetFrameRate(60);
    Global::isMobilePlatform = true;
  }
  DontDestroyOnLoad(gameObject());
}

void GameCtrl::OnDestroy() {
  if (Global::openDialogSlot == &openDialog) Global::openDialogSlot = nullptr;
}

void GameCtrl::Update() {
  if (isSaveFailureTold) {
    if (!notice && noticeParent && noticeParent->activeSelf()) noticeParent->SetActive(false);
    return;
  }
  const KTRGameSettings* settings = Global::gameSettings.Get();
  const KTRGameText* text = Global::gameText.Get();
  // In the player's language, so only once the text tables are there.
  if (settings == nullptr || !settings->saveFailed || text == nullptr || !text->textLoaded) return;
  isSaveFailureTold = true;
  if (!noticePrefab) return;
  Transform* parent = &transform();
  if (noticeParent) {
    noticeParent->SetActive(true);
    parent = &noticeParent->transform();
  }
  PopUp* shown = Instantiate(*noticePrefab, parent);
  notice = shown;
  shown->Open(text->getText(text->getTextFromIDTag() + noticeTextId));
}

void GameCtrl::Start() {
  StartCoroutine(StartUp(), "StartUp");
}

Routine GameCtrl::StartUp() {
  Global::GetObjects();
  if (audioJingle) {
    audioJingle->gameObject().SetActive(true);
    audioJingle->Play();
  }
  while (!Global::gameText || !Global::gameText->textLoaded)
    co_await NextFrame();
  if (KTRMusicManager* music = Global::musicManager.Get()) {
    music->setupTracks();
    music->OnVolumeUpdate();
    if (!music->musicClips.empty())
      music->playMusicClip(music->musicClips.front(), true, kMusicFadeIn);
  }
}

}  // namespace lm
