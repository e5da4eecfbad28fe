#include "levelscene/UICtrl.h"

#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/object/ObjectStore.h"
#include "engine/object/SceneManager.h"
#include "framework/services/SceneNames.h"
#include "framework/ui/BackKey.h"
#include "levelscene/EditorCameraCtrl.h"
#include "levelscene/LevelManager.h"
#include "levelscene/LevelScreenFit.h"
#include "levelscene/PaletteCtrl.h"

namespace lm {
namespace {

constexpr const char* kUnpauseMovement = "UnpauseMovement";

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

bool IsDown(const Ref<CharInput>& button) {
  return button && button->GetIsDown();
}

}  // namespace

void UICtrl::Start() {
  // Escape, or a phone's back key: the open dialog's way out, else OnBack.
  if (GetComponent<BackKey>() == nullptr)
    gameObject().AddComponent<BackKey>()->screen = &gameObject();
}

void UICtrl::SetIsCreate() {
  if (isPlaying) LeavePlay();
  isPlaying = false;
  isCreating = true;
  wasCreating = true;
  if (editorCamera) editorCamera->RefreshZoomLabel();
  if (playParent) playParent->SetActive(false);
  if (createParent) createParent->SetActive(true);
  if (palette) palette->OnCreateActive();
}

void UICtrl::LeavePlay() {
  StopCoroutine(kUnpauseMovement);
  if (controllingChar) Destroy(&controllingChar->gameObject());
  controllingChar = nullptr;
  if (editorCamera) editorCamera->RestoreView();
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

void UICtrl::Update() {
  if (isPlaying) FeedCharacter();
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
  CloseAndGoBack(dialogPause, wasCreating);
}

void UICtrl::CloseAndGoBack(const Ref<GameObject>& dialog, bool toEditor) {
  if (dialog) dialog->SetActive(false);
  if (toEditor) {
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
  CloseAndGoBack(dialogWin, wasCreating);
}

void UICtrl::ShowNoStartMessage() {
  if (playParent) playParent->SetActive(false);
  if (createParent) createParent->SetActive(false);
  if (dialogNoStart) dialogNoStart->SetActive(true);
}

void UICtrl::OnBtnNoStartExit() {
  // A test play refused: the editor never left edit mode.
  CloseAndGoBack(dialogNoStart, isCreating);
}

void UICtrl::OnBtnTestPlay() {
  if (!editorCamera || !editorCamera->placementCamera || !lvlMngr) return;
  // Refused as a play of the level would be, before the camera is touched, so that the view
  // stays as it was.
  if (!lvlMngr->startAsset) {
    Debug::LogWarning("Can't start a test play because the level has no start");
    ShowNoStartMessage();
    return;
  }
  editorCamera->KeepView();
  // The play start sizes the camera for the screen.
  lvlMngr->StartPlay();
}

void UICtrl::OnBtnCreateExit() {
  SceneManager::LoadScene(kMenuScene);
}

float UICtrl::PlayCamSizeFor(float aspect) {
  return LevelScreenFit::CameraSizeFor({kPlayMinWidth, 2.0f * kPlayCamSize}, aspect);
}

}  // namespace lm
