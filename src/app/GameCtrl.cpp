#include "app/GameCtrl.h"

#include "app/Global.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ObjectStore.h"
#include "framework/services/KTRAudioTransmitter.h"
#include "framework/services/KTRGameText.h"
#include "framework/services/KTRMusicManager.h"

namespace lm {
namespace {
// The music rises under the end of the jingle.
constexpr float kMusicFadeIn = 2.0f;
}  // namespace

void GameCtrl::Awake() {
  if (Application::isMobilePlatform()) {
    Application::SetTargetFrameRate(60);
    Global::isMobilePlatform = true;
  }
  DontDestroyOnLoad(gameObject());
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
