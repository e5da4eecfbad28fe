#include <algorithm>
#include <optional>
#include <string>

#include "content/ArtLibrary.h"
#include "content/GameServices.h"
#include "content/pieces/PieceIds.h"
#include "content/scenes/SceneBuilders.h"
#include "content/scenes/levelBase/LevelScreenLayout.h"
#include "content/templates/MenuTemplates.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Files.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/object/SceneManager.h"
#include "engine/render/Camera.h"
#include "framework/services/Global.h"
#include "levelscene/LevelManager.h"
#include "menus/TutorialHints.h"
#include "menus/TutorialProgress.h"
#include "startup/GameCtrl.h"

namespace lm {
namespace {

constexpr const char* kTutorialFile = "assets/levels/tutorial.lvl";
// Over everything else of the level screen's interface.
constexpr int kHintOrder = 50;
constexpr float kHintHeight = 1.5f;
constexpr float kHintMaxWidth = 9.0f;
// Below the pause button in the upper-right corner.
constexpr float kHintTopMargin = 2.3f;

// The level text of the bundled tutorial (line 2 of its file), or none.
std::optional<std::string> TutorialLevelText() {
  const std::string path = Application::FindBundledFile(kTutorialFile);
  if (path.empty()) return std::nullopt;
  const std::string file = Files::ReadAll(path);
  const size_t first = file.find('\n');
  if (first == std::string::npos) return std::nullopt;
  const size_t second = file.find('\n', first + 1);
  return file.substr(first + 1,
                     second == std::string::npos ? std::string::npos : second - first - 1);
}

// The cameras are not enabled yet while the scene is being built.
Camera* InterfaceCamera() {
  for (Camera* camera : FindObjectsOfType<Camera>()) {
    if ((camera->cullingMask & (1u << LevelScreenLayout::kInterfaceLayer)) != 0u) return camera;
  }
  return nullptr;
}

void AddHints(Camera& screen) {
  const float width =
      std::min(kHintMaxWidth, 2.0f * screen.orthographicSize * screen.aspect() - 0.6f);
  const MenuTemplates::Style style{ArtLibrary::PixelsPerUnitFor(screen.orthographicSize),
                                   LevelScreenLayout::kInterfaceLayer, kHintOrder};
  const MenuTemplates::HintParts hint = MenuTemplates::TutorialHint(style, {width, kHintHeight});
  auto* hints = CreateGameObject("TutorialHints")->AddComponent<TutorialHints>();
  hints->stepPieceId = static_cast<int32_t>(PieceId::Signpost);
  hints->stepTextIds = {"tutorialMove_Text", "tutorialJump_Text", "tutorialWallSlide_Text",
                        "tutorialWallJump_Text", "tutorialDoor_Text"};
  hints->hintParent = Instantiate(*hint.root, nullptr);
  hints->textHint = hints->hintParent->GetComponentInChildren<TextLabel>(true);
  hints->screenCamera = &screen;
  hints->topMargin = kHintTopMargin;
  hints->distanceFromCam = LevelScreenLayout::kCameraDistance;
}

}  // namespace

void BuildTutorialHubScene() {
  if (!Global::gameCtrl) {
    CreateGameObject("Global")->AddComponent<Global>();
    GameServices::Build();
    Global::GetObjects();
  }
  const std::optional<std::string> level = TutorialLevelText();
  if (!level) {
    Debug::LogError(std::string("The tutorial level is missing: ") + kTutorialFile);
    SceneManager::LoadScene("mainMenu");
    return;
  }
  // Played, never edited; a record without a name is never saved.
  Global::loadLvlData = LevelData{std::nullopt, nullptr, std::nullopt, *level};
  Global::loadLvlAsPlay = true;
  LevelScreenLayout::Build();
  if (Camera* screen = InterfaceCamera()) AddHints(*screen);
  // The analytics hear of the start, the steps and the win.
  if (auto* manager = FindObjectOfType<LevelManager>())
    manager->gameObject().AddComponent<TutorialProgress>()->hints =
        FindObjectOfType<TutorialHints>();
}

}  // namespace lm
