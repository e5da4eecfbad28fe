#include "levelscene/UICtrl.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/object/ObjectStore.h"
#include "engine/object/SceneManager.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameText.h"
#include "framework/services/SceneNames.h"
#include "framework/ui/BackKey.h"
#include "framework/ui/InputReceiver.h"
#include "levels/LevelInventoryManager.h"
#include "levels/LevelText.h"
#include "levelscene/LevelCreateManager.h"
#include "levelscene/LevelManager.h"
#include "levelscene/LevelScreenFit.h"
#include "levelscene/ScreenshotCtrl.h"

namespace lm {
namespace {

constexpr const char* kUnpauseMovement = "UnpauseMovement";
constexpr const char* kDecimalPointId = "getTextFromID->decimalPoint_Text";
constexpr const char* kNotSavedId = "getTextFromID->levelNotSaved_Text";

bool TextIsLoaded() {
  return Global::gameText && Global::gameText->textLoaded;
}

// The desktop's keys beside the touch buttons: arrows or A and D run, Space, W or up jump.
bool RightHeld() {
  return Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::D);
}
bool LeftHeld() {
  return Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::A);
}
bool JumpHeld() {
  return Input::GetKey(KeyCode::Space) || Input::GetKey(KeyCode::W) ||
         Input::GetKey(KeyCode::UpArrow);
}

bool ControlHeld() {
  return Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
}
bool ShiftHeld() {
  return Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
}

bool IsDown(const Ref<CharInput>& button) {
  return button && button->GetIsDown();
}

}  // namespace

void UICtrl::Start() {
  if (!TextIsLoaded()) StartCoroutine(RefreshZoomLabelWhenTextIsLoaded());
  // Escape, or a phone's back key: the open dialog's way out, else OnBack.
  if (GetComponent<BackKey>() == nullptr)
    gameObject().AddComponent<BackKey>()->screen = &gameObject();
}

Routine UICtrl::RefreshZoomLabelWhenTextIsLoaded() {
  while (!TextIsLoaded())
    co_await NextFrame();
  RefreshZoomLabel();
}

Camera* UICtrl::PlacementCamera() const {
  return lvlCreateMngr ? lvlCreateMngr->placementCamera.Get() : nullptr;
}

void UICtrl::SetIsCreate() {
  if (isPlaying) LeavePlay();
  isPlaying = false;
  isCreating = true;
  wasCreating = true;
  RefreshZoomLabel();
  if (playParent) playParent->SetActive(false);
  if (createParent) createParent->SetActive(true);
  OnCreateActive();
}

void UICtrl::LeavePlay() {
  StopCoroutine(kUnpauseMovement);
  if (controllingChar) Destroy(&controllingChar->gameObject());
  controllingChar = nullptr;
  if (Camera* cam = PlacementCamera()) {
    cam->transform().SetPosition(placementCamLastPos);
    cam->orthographicSize = placementCamLastSize;
  }
}

void UICtrl::SetIsPlay() {
  isPlaying = true;
  isCreating = false;
  if (playParent) playParent->SetActive(true);
  if (createParent) createParent->SetActive(false);
}

void UICtrl::SetControllingChar(Character* useChar) {
  controllingChar = useChar;
  hasWon = false;
}

void UICtrl::OnCreateActive() {
  if (scrollInputCtrl) scrollInputCtrl->SetScrollZones({scrollZoneAssets});
  PopulateAssetsUI();
}

void UICtrl::Update() {
  if (isPlaying) FeedCharacter();
  if (isCreating) ReadEditKeys();
}

void UICtrl::OnBack() {
  if (isPlaying) {
    // With the pause open, Back is its resume.
    if (controllingChar && !hasWon) OnBtnPause();
  } else if (isCreating) {
    OnBtnCreateExit();
  }
}

void UICtrl::FeedCharacter() {
  if (!controllingChar) return;
  // Right wins when both are held.
  const float x = IsDown(charInputMoveR) || RightHeld()  ? 1.0f
                  : IsDown(charInputMoveL) || LeftHeld() ? -1.0f
                                                         : 0.0f;
  controllingChar->UpdateXAxisInput(x);
  // A jump pressed behind the pause dialog would launch the character on resuming.
  if (!GetIsPaused()) controllingChar->OnJumpInput(IsDown(charInputJump) || JumpHeld());
}

void UICtrl::OnBtnPause() {
  StopCoroutine(kUnpauseMovement);
  if (controllingChar) controllingChar->SetMovementActiveState(false);
  if (dialogPause) dialogPause->SetActive(true);
}

void UICtrl::OnBtnPausePlay() {
  if (dialogPause) dialogPause->SetActive(false);
  StopCoroutine(kUnpauseMovement);
  StartCoroutine(UnpauseMovement(), kUnpauseMovement);
}

Routine UICtrl::UnpauseMovement() {
  const Ref<Character> resumed = controllingChar;
  co_await WaitForSeconds(kResumeDelay);
  // Not a character that has won, gone, or given way to another play meanwhile.
  if (!hasWon && resumed && resumed == controllingChar && !resumed->IsDestroyRequested())
    resumed->SetMovementActiveState(true);
}

void UICtrl::OnBtnPauseExit() {
  if (dialogPause) dialogPause->SetActive(false);
  if (wasCreating) {
    SetIsCreate();
  } else {
    SceneManager::LoadScene(kMenuScene);
  }
}

void UICtrl::OnLevelWin() {
  hasWon = true;
  StopCoroutine(kUnpauseMovement);
  // One dialog at a time: a pause in the frame of the win gives way to it.
  if (dialogPause) dialogPause->SetActive(false);
  if (dialogWin) dialogWin->SetActive(true);
  if (animWin) animWin->Play("Play");
  if (audioWin) audioWin->Play();
}

void UICtrl::OnBtnWinExit() {
  if (dialogWin) dialogWin->SetActive(false);
  if (wasCreating) {
    SetIsCreate();
  } else {
    SceneManager::LoadScene(kMenuScene);
  }
}

void UICtrl::ShowNoStartMessage() {
  if (playParent) playParent->SetActive(false);
  if (createParent) createParent->SetActive(false);
  if (dialogNoStart) dialogNoStart->SetActive(true);
}

void UICtrl::OnBtnNoStartExit() {
  if (dialogNoStart) dialogNoStart->SetActive(false);
  if (isCreating) {
    SetIsCreate();
  } else {
    SceneManager::LoadScene(kMenuScene);
  }
}

void UICtrl::ReadEditKeys() {
  if (!ControlHeld()) return;
  for (const Ref<GameObject>* dialog : {&dialogScreenshot, &dialogNoStart}) {
    if (*dialog && (*dialog)->activeSelf()) return;
  }
  if (Input::GetKeyDown(KeyCode::Z)) {
    if (ShiftHeld()) {
      OnBtnRedo();
    } else {
      OnBtnUndo();
    }
  } else if (Input::GetKeyDown(KeyCode::Y)) {
    OnBtnRedo();
  }
}

void UICtrl::OnBtnUndo() {
  if (lvlCreateMngr) ShowEditOutcome(lvlCreateMngr->Undo());
}

void UICtrl::OnBtnRedo() {
  if (lvlCreateMngr) ShowEditOutcome(lvlCreateMngr->Redo());
}

std::string UICtrl::SkippedEditTextId(LevelEditOutcome outcome) {
  switch (outcome) {
    case LevelEditOutcome::StartTaken:
      return "editSkippedStart_Text";
    case LevelEditOutcome::EndTaken:
      return "editSkippedEnd_Text";
    case LevelEditOutcome::PlaceTaken:
      return "editSkippedPlace_Text";
    case LevelEditOutcome::PieceGone:
      return "editSkippedGone_Text";
    case LevelEditOutcome::Done:
    case LevelEditOutcome::NothingToReplay:
      break;
  }
  return {};
}

void UICtrl::ShowEditOutcome(LevelEditOutcome outcome) {
  const std::string id = SkippedEditTextId(outcome);
  if (id.empty() || !popUpEditSkipped || !TextIsLoaded()) return;
  popUpEditSkipped->gameObject().SetActive(true);
  popUpEditSkipped->Open(Global::gameText->getText("getTextFromID->" + id));
}

void UICtrl::OnLevelNotSaved() {
  if (isNotSavedTold || !popUpNotSaved || !TextIsLoaded()) return;
  isNotSavedTold = true;
  popUpNotSaved->gameObject().SetActive(true);
  popUpNotSaved->Open(Global::gameText->getText(kNotSavedId));
}

void UICtrl::OnBtnScreenshot() {
  if (screenshotCtrl) screenshotCtrl->StartScreenshot();
}

void UICtrl::OnScreenshotTaken() {
  if (dialogScreenshot) dialogScreenshot->SetActive(true);
}

void UICtrl::OnBtnUseScreenshot() {
  if (dialogScreenshot) dialogScreenshot->SetActive(false);
  if (!screenshotCtrl || !lvlMngr) return;
  std::shared_ptr<Texture2D> picture = screenshotCtrl->GetScreenshot();
  if (!picture) return;
  LevelData level = lvlMngr->levelData;
  const Thumbnail before{level.sTexData, level.texThumb};
  // A level is one to edit by its level text: a picture taken before the first piece must not
  // leave it without one.
  if (!level.sLvlData || level.sLvlData->empty())
    level.sLvlData = LevelText::Write(lvlMngr->LevelPieces());
  bool wasSaved = false;
  lvlMngr->levelData = LevelInventoryManager::SaveScreenshot(level, picture, &wasSaved);
  if (!wasSaved) {
    OnLevelNotSaved();
    return;
  }
  const LevelData& saved = lvlMngr->levelData;
  if (lvlCreateMngr) lvlCreateMngr->OnThumbnailSaved(before, {saved.sTexData, saved.texThumb});
}

void UICtrl::OnBtnCancelScreenshot() {
  if (dialogScreenshot) dialogScreenshot->SetActive(false);
}

void UICtrl::OnBtnTestPlay() {
  Camera* cam = PlacementCamera();
  if (cam == nullptr || !lvlMngr) return;
  // Refused as a play of the level would be, before the camera is touched, so that the view
  // stays as it was.
  if (!lvlMngr->startAsset) {
    Debug::LogWarning("Can't start a test play because the level has no start");
    ShowNoStartMessage();
    return;
  }
  placementCamLastPos = cam->transform().position();
  placementCamLastSize = cam->orthographicSize;
  // The play start sizes the camera for the screen.
  lvlMngr->StartPlay();
}

void UICtrl::MoveCam(glm::vec2 by) {
  if (Camera* cam = PlacementCamera()) cam->transform().Translate({by, 0.0f});
}

void UICtrl::OnBtnZoom() {
  Camera* cam = PlacementCamera();
  if (cam == nullptr) return;
  const float s = cam->orthographicSize;
  cam->orthographicSize = s < kPlayCamSize   ? kPlayCamSize
                          : s > kPlayCamSize ? kPlayCamSize / 2.0f
                                             : kPlayCamSize * 2.0f;
  RefreshZoomLabel();
}

float UICtrl::PlayCamSizeFor(float aspect) {
  return LevelScreenFit::CameraSizeFor({kPlayMinWidth, 2.0f * kPlayCamSize}, aspect);
}

std::string UICtrl::ZoomText(float camSize, const std::string& decimalPoint) {
  const float factor = kPlayCamSize / camSize;
  std::string number =
      camSize > kPlayCamSize ? fmt::format("{:.1f}", factor) : fmt::format("{}", factor);
  const size_t point = number.find('.');
  if (point != std::string::npos) number.replace(point, 1, decimalPoint);
  return "x" + number;
}

void UICtrl::RefreshZoomLabel() {
  const Camera* cam = PlacementCamera();
  if (!textCamZoom || cam == nullptr) return;
  const std::string point = TextIsLoaded() ? Global::gameText->getText(kDecimalPointId) : ".";
  textCamZoom->text = ZoomText(cam->orthographicSize, point);
}

void UICtrl::OnBtnCreateExit() {
  SceneManager::LoadScene(kMenuScene);
}

void UICtrl::PopulateAssetsUI() {
  if (assetsPopulated || !lvlCreateMngr || !levelAssetUIPrefab || !scrollZoneAssets) return;
  Transform* content = scrollZoneAssets->scrollTrans.Get();
  const float entryHeight = levelAssetUIPrefab->sizeUI.y;
  float bottom = 0.0f;
  for (const Ref<LevelAsset>& prefab : lvlCreateMngr->levelAssetPrefabs) {
    if (!prefab) continue;
    LevelAssetUI* entry = Instantiate(*levelAssetUIPrefab, content);
    entry->transform().SetLocalPosition({0.0f, bottom - 1.0f - entryHeight * 0.5f, -0.1f});
    if (entry->btnSelect) entry->btnSelect->audioEffect = audioInput;
    entry->Initialize(prefab.Get(), this);
    bottom = entry->transform().localPosition().y - entryHeight * 0.5f;
    assetUIs.emplace_back(entry);
  }
  scrollZoneAssets->UpdateContentSize({scrollZoneAssets->contentSize.x, std::abs(bottom)});
  assetsPopulated = true;
}

void UICtrl::SetSelectedAssetUI(LevelAssetUI* useAsset) {
  if (selectedAssetUI && selectedAssetUI != useAsset) selectedAssetUI->OnDeselected();
  selectedAssetUI = useAsset;
}

void UICtrl::OnScrollZoneStartScroll(ScrollZone* zone) {
  if (zone == scrollZoneAssets.Get()) SetPaletteInput(false);
}

void UICtrl::OnScrollZoneStopScroll(ScrollZone* zone) {
  if (zone == scrollZoneAssets.Get()) SetPaletteInput(true);
}

void UICtrl::SetPaletteInput(bool state) {
  for (const Ref<LevelAssetUI>& entry : assetUIs) {
    if (!entry || !entry->btnSelect) continue;
    if (auto* relay = entry->btnSelect->GetComponent<InputReceiver>())
      relay->setInputActiveState(state);
  }
}

}  // namespace lm
