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
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "framework/services/GameHost.h"
#include "framework/services/Global.h"
#include "framework/services/SceneNames.h"
#include "framework/ui/DialogBgCreator.h"
#include "framework/ui/KTRButton3D.h"
#include "levelscene/LevelManager.h"
#include "levelscene/UICtrl.h"
#include "menus/TutorialHints.h"
#include "menus/TutorialProgress.h"

namespace lm {
namespace {

constexpr const char* kTutorialFile = "assets/levels/tutorial.lvl";
// Over everything else of the level screen's interface.
constexpr int kHintOrder = 50;
// The hint's least size; it grows down to hold its text, and narrows to the screen's width.
constexpr glm::vec2 kHintSize{9.0f, 1.5f};
constexpr glm::vec2 kHintPadding{0.6f, 0.3f};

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

// The pause button's touch area, which the hint stays under.
Collider* PauseButton() {
  const UICtrl* screen = FindObjectOfType<UICtrl>();
  if (screen == nullptr || !screen->playParent) return nullptr;
  for (KTRButton3D* button : screen->playParent->GetComponentsInChildren<KTRButton3D>(true)) {
    if (button->function == "OnBtnPause") return button->inputCollider.Get();
  }
  return nullptr;
}

void AddHints(Camera& screen) {
  const MenuTemplates::Style style{ArtLibrary::PixelsPerUnitFor(screen.orthographicSize),
                                   LevelScreenLayout::kInterfaceLayer, kHintOrder};
  const MenuTemplates::HintParts hint = MenuTemplates::TutorialHint(style, kHintSize, kHintPadding);
  auto* hints = CreateGameObject("TutorialHints")->AddComponent<TutorialHints>();
  hints->stepPieceId = static_cast<int32_t>(PieceId::Signpost);
  hints->stepTextIds = {"tutorialMove_Text", "tutorialJump_Text", "tutorialWallSlide_Text",
                        "tutorialWallJump_Text", "tutorialDoor_Text"};
  hints->hintParent = Instantiate(*hint.root, nullptr);
  hints->textHint = hints->hintParent->GetComponentInChildren<TextLabel>(true);
  hints->panel = hints->hintParent->GetComponentInChildren<DialogBgCreator>(true);
  hints->screenCamera = &screen;
  hints->distanceFromCam = LevelScreenLayout::kCameraDistance;
  hints->keepBelow = PauseButton();
  hints->maxWidth = kHintSize.x;
  hints->minHeight = kHintSize.y;
  hints->padding = kHintPadding;
}

}  // namespace

void BuildTutorialHubScene() {
  if (!Global::gameCtrl) {
    CreateGameObject("Global")->AddComponent<Global>();
    GameServices::Build();
    // The controls' and the hint's sizes depend on the kind of device.
    Global::isMobilePlatform = Application::isMobilePlatform();
    Global::GetObjects();
  }
  const std::optional<std::string> level = TutorialLevelText();
  if (!level) {
    Debug::LogError(std::string("The tutorial level is missing: ") + kTutorialFile);
    SceneManager::LoadScene(kMenuScene);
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
