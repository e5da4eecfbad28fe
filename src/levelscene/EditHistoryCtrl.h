#pragma once

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "framework/services/KTRAudioTransmitter.h"
#include "framework/ui/PopUp.h"
#include "levelscene/LevelEdit.h"

namespace lm {

class LevelCreateManager;

// Undo and redo on the level screen: its buttons and, on a desktop, Ctrl+Z and Ctrl+Y (or
// Ctrl+Shift+Z) replay the editor's history, and a replay that had to be skipped is explained
// in a box that closes by itself.
class EditHistoryCtrl : public Component {
  LM_COMPONENT(EditHistoryCtrl, Component)

 public:
  Ref<LevelCreateManager> lvlCreateMngr;
  // Says why an undo or a redo was skipped; closes by itself.
  Ref<PopUp> popUpEditSkipped;
  // The dialogs that may show over the editor: while one does, the keys replay nothing.
  std::vector<Ref<GameObject>> editorDialogs;
  // Played by a replay done, and by one skipped with its reason shown.
  Ref<KTRAudioTransmitter> audioUndo;
  Ref<KTRAudioTransmitter> audioRedo;
  Ref<KTRAudioTransmitter> audioRefuse;

  static void DeclareMessages(MessageTable::Builder<EditHistoryCtrl>& m) {
    m.Add("OnBtnUndo", &EditHistoryCtrl::OnBtnUndo);
    m.Add("OnBtnRedo", &EditHistoryCtrl::OnBtnRedo);
  }

  void OnBtnUndo();
  void OnBtnRedo();

  // The text id that tells why a replay was skipped; empty when there is nothing to say.
  static std::string SkippedEditTextId(LevelEditOutcome outcome);

 protected:
  void Update() override;

 private:
  void ShowEditOutcome(LevelEditOutcome outcome, const Ref<KTRAudioTransmitter>& done);
};

}  // namespace lm
