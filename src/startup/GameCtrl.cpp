#include "startup/GameCtrl.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/object/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/services/Global.h"
#include "framework/services/KTRAudioTransmitter.h"
#include "framework/services/KTRGameSettings.h"
#include "framework/services/KTRGameText.h"
#include "framework/services/KTRMusicManager.h"
#include "framework/services/SceneNames.h"
#include "framework/ui/PopUp.h"
#include "framework/ui/ProgressBar.h"
#include "levels/ExampleLevels.h"
#include "startup/TimeUICtrl.h"

namespace lm {
namespace {

constexpr float kSplashDelay = 0.1f;
constexpr float kCompanySplashShown = 1.2f;
constexpr float kFadeTime = 0.25f;
constexpr float kBarFirstTarget = 21.0f;
constexpr float kBarFull = 100.0f;
// The music rises under the end of the jingle.
constexpr float kMusicFadeIn = 2.0f;
const glm::quat kUpright(1.0f, 0.0f, 0.0f, 0.0f);

Color WithAlpha(Color c, float alpha) {
  c.a = alpha;
  return c;
}

}  // namespace

void GameCtrl::Awake() {
  Global::gameCtrl = this;
  // Set either way: a process may run more than one game (the tests do).
  Global::isMobilePlatform = Application::isMobilePlatform();
  if (Global::isMobilePlatform) Application::SetTargetFrameRate(60);
  if (timeUICtrl) Destroy(&timeUICtrl->gameObject());
  DontDestroyOnLoad(gameObject());
  // Before anything lists the levels, which makes the folder.
  ExampleLevels::CopyOnFirstStart(ExampleLevels::BundledFiles());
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

  // References, not pointers: a scene load during the start-up takes the splashes away.
  std::vector<Ref<SpriteRenderer>> company;
  Ref<GameObject> companySplash;
  if (companySplashPrefab) {
    companySplash = Instantiate(*companySplashPrefab, glm::vec3(0.0f), kUpright);
    for (SpriteRenderer* sr : companySplash->GetComponentsInChildren<SpriteRenderer>(true))
      company.emplace_back(sr);
  }
  co_await WaitForSeconds(kSplashDelay);
  co_await WaitForSeconds(kCompanySplashShown);
  // The sprites' own tints give way to white as they fade.
  float elapsed = 0.0f;
  while (true) {
    elapsed += Time::deltaTime();
    const float alpha = 1.0f - std::min(elapsed / kFadeTime, 1.0f);
    for (const Ref<SpriteRenderer>& sr : company) {
      if (sr) sr->color = WithAlpha(Color::White(), alpha);
    }
    if (elapsed >= kFadeTime) break;
    co_await NextFrame();
  }
  if (companySplash) Destroy(companySplash.Get());
  co_await WaitForSeconds(kSplashDelay);

  if (audioJingle) {
    audioJingle->gameObject().SetActive(true);
    audioJingle->Play();
  }
  Ref<SpriteRenderer> title;
  if (gameSplashPrefab) {
    title = Instantiate(*gameSplashPrefab, glm::vec3(0.0f), kUpright)
                ->GetComponentInChildren<SpriteRenderer>(true);
  }
  if (title) {
    title->color = WithAlpha(title->color, 0.0f);
    elapsed = 0.0f;
    while (title) {
      elapsed += Time::deltaTime();
      if (elapsed >= kFadeTime) break;
      title->color = WithAlpha(title->color, std::max(elapsed / kFadeTime, 0.0f));
      co_await NextFrame();
    }
    if (title) title->color = WithAlpha(title->color, 1.0f);
  }

  while (!Global::gameText || !Global::gameText->textLoaded)
    co_await NextFrame();
  if (KTRMusicManager* music = Global::musicManager.Get()) {
    music->setupTracks();
    music->OnVolumeUpdate();
    if (!music->musicClips.empty())
      music->playMusicClip(music->musicClips.front(), true, kMusicFadeIn);
  }
  if (loadBarPrefab) {
    loadBar = Instantiate(*loadBarPrefab, glm::vec3(0.0f), kUpright);
    StartCoroutine(CheckLoadingCycle(), "CheckLoadingCycle");
  }
}

Routine GameCtrl::CheckLoadingCycle() {
  loadBar->UpdateBar(kBarFirstTarget, false);
  loadBar->UpdateBar(kBarFull, false);
  while (loadBar && loadBar->GetCurrentPercent() < kBarFull)
    co_await NextFrame();
  LoadMainMenu();
  // The controller outlives the loading scene, so this part ends in the main menu.
  while (audioJingle && audioJingle->getIsPlaying())
    co_await NextFrame();
  if (audioJingle) Destroy(&audioJingle->gameObject());
}

bool GameCtrl::TakeMenuOpensOnTitle() {
  return std::exchange(menuOpensOnTitle, false);
}

void GameCtrl::LoadMainMenu() {
  SceneManager::LoadScene(kMenuScene);
}

void GameCtrl::LoadTutorial() {
  menuOpensOnTitle = true;
  SceneManager::LoadScene(kTutorialHubScene);
}

void GameCtrl::openAppOnAppStore() {
  if (Application::platform() != RuntimePlatform::Android) {
    OpenSetting(kStorePageUrl);
    return;
  }
  const std::optional<std::string> details = buildSettings.Get(kAndroidStoreDetailsUrl);
  const std::optional<std::string> package = buildSettings.Get(kAndroidPackageId);
  if (!details || !package) {
    Debug::LogWarning("The store page is not set up in the build settings");
    return;
  }
  Application::OpenURL(fmt::format("{}?id={}", *details, *package));
}

void GameCtrl::OpenURLPrivacy() {
  OpenSetting(kPrivacyPolicyUrl);
}

void GameCtrl::OpenURLTOS() {
  OpenSetting(kTermsOfServiceUrl);
}

void GameCtrl::QuitGame() {
  Application::Quit();
}

void GameCtrl::OpenSetting(const char* key) const {
  if (const std::optional<std::string> url = buildSettings.Get(key)) {
    Application::OpenURL(*url);
  } else {
    Debug::LogWarning(fmt::format("No address for {} in the build settings", key));
  }
}

}  // namespace lm
