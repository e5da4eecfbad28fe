#pragma once

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Animator.h"
#include "engine/routines/Routine.h"
#include "framework/services/KTRAudioTransmitter.h"
#include "play/CharInput.h"
#include "play/Character.h"

namespace lm {

class EditorCameraCtrl;
class LevelManager;
class PaletteCtrl;

// The level screen's controller: it switches the scene between editing and playing with the
// matching controls, starts test plays from the editor, feeds the touch buttons (and on a
// desktop the keys) to the character, and runs the pause, win and missing-start dialogs. Back
// (Escape, a phone's back key) with no dialog open pauses a play and leaves the editor for the
// main menu. The editor's other jobs are components of their own on the same object: the
// camera (EditorCameraCtrl), the palette (PaletteCtrl), the thumbnail (ThumbnailCtrl), undo
// and redo (EditHistoryCtrl) and the notice of a failed save (LevelSaveNotice).
class UICtrl : public Component {
  LM_COMPONENT(UICtrl, Component)

 public:
  // The editor camera's size at zoom x1, and the size that test play and play use on a screen
  // wide enough to show kPlayMinWidth units across at it.
  static constexpr float kPlayCamSize = 12.0f;
  // Play shows at least this much across, more than a running jump covers: on a phone held
  // upright the view grows taller for it.
  static constexpr float kPlayMinWidth = 20.0f;
  static constexpr float kResumeDelay = 0.5f;

  Ref<GameObject> playParent;
  Ref<GameObject> createParent;
  Ref<Character> controllingChar;
  Ref<LevelManager> lvlMngr;
  // Keeps the editor's view across a test play and shows its zoom.
  Ref<EditorCameraCtrl> editorCamera;
  // Filled when the editor first shows.
  Ref<PaletteCtrl> palette;
  Ref<GameObject> dialogPause;
  Ref<GameObject> dialogWin;
  // Has a state "Play".
  Ref<Animator> animWin;
  Ref<CharInput> charInputMoveL;
  Ref<CharInput> charInputMoveR;
  Ref<CharInput> charInputJump;
  // Shown instead of play when a level to be played, or test-played, has no start piece.
  Ref<GameObject> dialogNoStart;
  // Played with the win dialog.
  Ref<KTRAudioTransmitter> audioWin;

  static void DeclareMessages(MessageTable::Builder<UICtrl>& m) {
    m.Add("OnBtnPause", &UICtrl::OnBtnPause);
    m.Add("OnBtnPausePlay", &UICtrl::OnBtnPausePlay);
    m.Add("OnBtnPauseExit", &UICtrl::OnBtnPauseExit);
    m.Add("OnBtnWinExit", &UICtrl::OnBtnWinExit);
    m.Add("OnBtnTestPlay", &UICtrl::OnBtnTestPlay);
    m.Add("OnBtnCreateExit", &UICtrl::OnBtnCreateExit);
    m.Add("OnBtnNoStartExit", &UICtrl::OnBtnNoStartExit);
    m.Add("OnBack", &UICtrl::OnBack);
  }

  bool GetIsCreate() const { return isCreating; }
  bool GetIsPlay() const { return isPlaying; }
  bool GetIsPaused() const { return dialogPause && dialogPause->activeSelf(); }
  // Edit mode: ends a play in progress and puts the editor camera back as it was.
  void SetIsCreate();
  void SetIsPlay();
  void SetControllingChar(Character* useChar);
  void OnLevelWin();
  // Why a level without a start piece can't be played, with the way back: to the editor when
  // the play was a test play, else to the main menu.
  void ShowNoStartMessage();

  void OnBtnPause();
  // Movement comes back after a short delay, so that the resuming tap does not jolt the game.
  void OnBtnPausePlay();
  void OnBtnPauseExit();
  void OnBtnWinExit();
  // Plays the level from its start piece; without one it shows why not.
  void OnBtnTestPlay();
  void OnBtnCreateExit();
  void OnBtnNoStartExit();
  // Back with no dialog open: a play pauses, the editor goes to the main menu.
  void OnBack();

  // The level camera's size in play on a screen of that shape (width over height).
  static float PlayCamSizeFor(float aspect);

 protected:
  void Start() override;
  void Update() override;

 private:
  void FeedCharacter();
  void LeavePlay();
  // Closes the dialog, then back to the editor, or else to the main menu.
  void CloseAndGoBack(const Ref<GameObject>& dialog, bool toEditor);
  Routine UnpauseMovement();

  bool isPlaying = false;
  bool isCreating = false;
  bool wasCreating = false;
  // The character has reached the end piece; nothing switches it on again.
  bool hasWon = false;
};

}  // namespace lm
