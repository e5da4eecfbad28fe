#pragma once

#include <string>

#include "engine/core/BuildSettings.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routines/Routine.h"
#include "framework/services/GameHost.h"

namespace lm {

class Dialog;
class GameObject;
class KTRAudioTransmitter;
class PopUp;
class ProgressBar;
class TimeUICtrl;

// The start-up controller of the loading scene: fills the registry, shows the maker's splash and
// the game's splash with its jingle, waits for the text tables, starts the music, runs the load
// bar and opens the main menu. It lives across scene loads, holds the dialog that is open now,
// tells the player when the settings can't be saved, and offers buttons the store page, the
// legal pages, the scenes and quitting by name.
class GameCtrl : public GameHost {
  LM_COMPONENT(GameCtrl, GameHost)

 public:
  // Settings keys of the addresses opened here.
  static constexpr const char* kStorePageUrl = "storePageUrl";
  static constexpr const char* kAndroidStoreDetailsUrl = "androidStoreDetailsUrl";
  static constexpr const char* kAndroidPackageId = "androidPackageId";
  static constexpr const char* kPrivacyPolicyUrl = "privacyPolicyUrl";
  static constexpr const char* kTermsOfServiceUrl = "termsOfServiceUrl";

  // The maker's splash: one or more sprites.
  Ref<GameObject> companySplashPrefab;
  // The game's splash; its first sprite renderer fades in.
  Ref<GameObject> gameSplashPrefab;
  Ref<ProgressBar> loadBarPrefab;
  Ref<KTRAudioTransmitter> audioJingle;
  // The player learns once, in their language, that changes can't be saved: the first time a
  // save of the settings fails, a copy of this pop-up opens under `noticeParent` with the text
  // of `noticeTextId`. The parent (where the content puts a camera that shows the notice over
  // every scene) is active only while the notice is up.
  Ref<PopUp> noticePrefab;
  Ref<GameObject> noticeParent;
  std::string noticeTextId = "settingsNotSaved_Text";
  // The loading scene's time panel, which never shows.
  Ref<TimeUICtrl> timeUICtrl;
  // Where the store and legal pages are.
  BuildSettings buildSettings;

  static void DeclareMessages(MessageTable::Builder<GameCtrl>& m) {
    m.Add("LoadMainMenu", &GameCtrl::LoadMainMenu);
    m.Add("LoadTutorial", &GameCtrl::LoadTutorial);
    m.Add("openAppOnAppStore", &GameCtrl::openAppOnAppStore);
    m.Add("OpenURLPrivacy", &GameCtrl::OpenURLPrivacy);
    m.Add("OpenURLTOS", &GameCtrl::OpenURLTOS);
    m.Add("QuitGame", &GameCtrl::QuitGame);
  }

  Ref<Dialog>& OpenDialog() override { return openDialog; }
  bool TakeMenuOpensOnTitle() override;

  void LoadMainMenu();
  void LoadTutorial();
  // The game's page in the store: on Android the store's details page of the app's package,
  // elsewhere the store page of the build settings.
  void openAppOnAppStore();
  void OpenURLPrivacy();
  void OpenURLTOS();
  void QuitGame();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  Routine StartUp();

  Ref<Dialog> openDialog;
  // The tutorial was started from the title screen, so the main menu that follows it opens
  // there.
  bool menuOpensOnTitle = false;

  bool isSaveFailureTold = false;
  Ref<PopUp> notice;
  Routine CheckLoadingCycle();
  void OpenSetting(const char* key) const;

  Ref<ProgressBar> loadBar;
};

}  // namespace lm
