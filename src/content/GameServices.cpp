#include "content/GameServices.h"

#include <string>

#include "content/ArtLibrary.h"
#include "content/SoundLibrary.h"
#include "content/templates/WidgetTemplates.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/BuildSettings.h"
#include "engine/core/Debug.h"
#include "engine/core/Files.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/render/Camera.h"
#include "framework/services/KTRAudioTransmitter.h"
#include "framework/services/KTRGameSettings.h"
#include "framework/services/KTRGameText.h"
#include "framework/services/KTRMusicManager.h"
#include "framework/ui/PopUp.h"
#include "startup/GameCtrl.h"

namespace lm {
namespace {

constexpr int kMusicTracks = 3;

std::string TextTable(const char* code) {
  const std::string relative = std::string("assets/text/") + code + ".txt";
  const std::string path = Application::FindBundledFile(relative);
  if (path.empty()) {
    Debug::LogError("Missing text table " + relative);
    return {};
  }
  return Files::ReadAll(path);
}

void BuildText(Transform& parent) {
  auto* text = CreateGameObject("GameText", &parent)->AddComponent<KTRGameText>();
  text->gameTextDE = TextTable("DE");
  text->gameTextEN = TextTable("EN");
  text->gameTextES = TextTable("ES");
  text->gameTextFR = TextTable("FR");
  text->gameTextIT = TextTable("IT");
  text->gameTextNL = TextTable("NL");
  text->gameTextRU = TextTable("RU");
}

KTRMusicManager* BuildMusic(Transform& parent, KTRGameSettings& settings) {
  GameObject* music = CreateGameObject("Music", &parent);
  for (int i = 0; i < kMusicTracks; ++i)
    music->AddComponent<AudioSource>();
  auto* manager = music->AddComponent<KTRMusicManager>();
  manager->gameSettings = &settings;
  // The music, a long score, is synthesised while the splash shows; the title waits for it only
  // if it is not ready by then.
  manager->prepareClips = [] { SoundLibrary::Prepare("music"); };
  manager->comingClips.push_back([] { return SoundLibrary::Get("music"); });
  return manager;
}

// Inactive until the start-up controller plays it, so that it takes the volume from the
// settings then.
KTRAudioTransmitter* BuildJingle(Transform& parent) {
  GameObject* jingle = CreateGameObject("Jingle", &parent);
  jingle->SetActive(false);
  auto* source = jingle->AddComponent<AudioSource>();
  source->SetClip(SoundLibrary::Get("jingle"));
  auto* emitter = jingle->AddComponent<KTRAudioTransmitter>();
  emitter->audioTrack = source;
  return emitter;
}

// The notice that the settings can't be saved, far from where scenes put their content and on a
// layer of its own, so that only its own camera, above every scene's, shows it.
void BuildNotice(Transform& parent, GameCtrl& ctrl) {
  GameObject* place = CreateGameObject("Notice", &parent);
  place->SetLayer(GameServices::kNoticeLayer);
  place->transform().SetPosition(GameServices::kNoticeSpace);
  place->SetActive(false);
  GameObject* eye = CreateGameObject("Notice Camera", &place->transform());
  eye->SetLayer(GameServices::kNoticeLayer);
  // The notice opens at the place's origin, above the middle of the screen.
  eye->transform().SetLocalPosition({0.0f, -GameServices::kNoticeY, -10.0f});
  auto* camera = eye->AddComponent<Camera>();
  camera->orthographicSize = GameServices::kNoticeCameraSize;
  camera->depth = GameServices::kNoticeCameraDepth;
  camera->cullingMask = 1u << GameServices::kNoticeLayer;
  camera->clearFlags = CameraClearFlags::DepthOnly;
  const WidgetTemplates::Style style{ArtLibrary::PixelsPerUnitFor(GameServices::kNoticeCameraSize),
                                     GameServices::kNoticeLayer, 0};
  PopUp* notice = WidgetTemplates::PopUpBox(style);
  // Wider than a button's hint: the notice is a sentence or two.
  notice->bgCreator->size.x = GameServices::kNoticeWidth;
  notice->text->rectSize.x = GameServices::kNoticeWidth - 2.0f * notice->borderMargin;
  notice->isTimed = true;
  notice->openTime = GameServices::kNoticeSeconds;
  ctrl.noticePrefab = notice;
  ctrl.noticeParent = place;
}

}  // namespace

GameCtrl* GameServices::Build() {
  GameObject* root = CreateGameObject("GameCtrl");
  auto* settings =
      CreateGameObject("GameSettings", &root->transform())->AddComponent<KTRGameSettings>();
  BuildText(root->transform());
  settings->musicManager = BuildMusic(root->transform(), *settings);
  auto* ctrl = root->AddComponent<GameCtrl>();
  ctrl->audioJingle = BuildJingle(root->transform());
  BuildNotice(root->transform(), *ctrl);
  ctrl->buildSettings = BuildSettings::LoadBundled();
  return ctrl;
}

}  // namespace lm
