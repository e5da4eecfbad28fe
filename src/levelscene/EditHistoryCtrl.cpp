#include "levelscene/EditHistoryCtrl.h"

#include "engine/input/Input.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameText.h"
#include "levelscene/LevelCreateManager.h"

namespace lm {
namespace {

bool ControlHeld() {
  return Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
}
bool ShiftHeld() {
  return Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
}

}  // namespace

void EditHistoryCtrl::Update() {
  if (!lvlCreateMngr || !lvlCreateMngr->IsEditing() || !ControlHeld()) return;
  for (const Ref<GameObject>& dialog : editorDialogs) {
    if (dialog && dialog->activeSelf()) return;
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

void EditHistoryCtrl::OnBtnUndo() {
  if (lvlCreateMngr) ShowEditOutcome(lvlCreateMngr->Undo(), audioUndo);
}

void EditHistoryCtrl::OnBtnRedo() {
  if (lvlCreateMngr) ShowEditOutcome(lvlCreateMngr->Redo(), audioRedo);
}

std::string EditHistoryCtrl::SkippedEditTextId(LevelEditOutcome outcome) {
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

void EditHistoryCtrl::ShowEditOutcome(LevelEditOutcome outcome,
                                      const Ref<KTRAudioTransmitter>& done) {
  const std::string id = SkippedEditTextId(outcome);
  if (outcome == LevelEditOutcome::Done) {
    if (done) done->Play();
  } else if (!id.empty() && audioRefuse) {
    audioRefuse->Play();
  }
  if (id.empty() || !popUpEditSkipped || !Global::gameText || !Global::gameText->textLoaded) return;
  popUpEditSkipped->gameObject().SetActive(true);
  popUpEditSkipped->Open(Global::gameText->getText("getTextFromID->" + id));
}

}  // namespace lm
