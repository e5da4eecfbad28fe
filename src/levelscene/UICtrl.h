#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Animator.h"
#include "engine/routines/Routine.h"
#include "engine/text/TextLabel.h"
#include "framework/services/KTRAudioTransmitter.h"
#include "framework/ui/PopUp.h"
#include "framework/ui/ScrollInputCtrl.h"
#include "framework/ui/ScrollZone.h"
#include "levelscene/LevelAssetUI.h"
#include "levelscene/LevelEdit.h"
#include "play/CharInput.h"
#include "play/Character.h"

namespace lm {

class LevelCreateManager;
class LevelManager;
class ScreenshotCtrl;

// The level screen's controller: switches the scene between editing and playing with the
// matching controls, feeds the touch buttons (and on a desktop the keys) to the character,
// runs the pause and win dialogs, moves and zooms the editor's camera, starts test plays from
// the editor, fills the palette and remembers its selected entry, takes the level's thumbnail
// through a confirmation dialog, undoes and redoes the editor's changes by its buttons or, on a
// desktop, by Ctrl+Z and Ctrl+Y (or Ctrl+Shift+Z), and tells when the level can't be saved. Its
// dialogs hold the screen while they show, and Back (Escape, a phone's back key) presses their way
// out; with none open it pauses a play and leaves the editor for the main menu.
class UICtrl : public Component {
  LM_COMPONENT(UICtrl, Component)

 public:
  // The editor camera's size at zoom x1, and the size that test play and play use on a screen
  // wide enough to show kPlayMinWidth units across at it.
  static constexpr float kPlayCamSize = 12.0f;
  // Play shows at least this much across, more than a running jump covers: on a phone held
  // upright the view grows taller for it.
  static constexpr float kPlayMinWidth = 20.0f;
  // How far one press of a camera button moves the editor's camera.
  static constexpr float kCamStep = 4.0f;
  static constexpr float kResumeDelay = 0.5f;

  Ref<GameObject> playParent;
  Ref<GameObject> createParent;
  Ref<Character> controllingChar;
  Ref<LevelManager> lvlMngr;
  // Played by the palette's entries when pressed.
  Ref<KTRAudioTransmitter> audioInput;
  Ref<GameObject> dialogPause;
  Ref<GameObject> dialogWin;
  // Has a state "Play".
  Ref<Animator> animWin;
  Ref<LevelCreateManager> lvlCreateMngr;
  Ref<ScrollInputCtrl> scrollInputCtrl;
  Ref<ScrollZone> scrollZoneAssets;
  Ref<LevelAssetUI> levelAssetUIPrefab;
  Ref<LevelAssetUI> selectedAssetUI;
  Ref<TextLabel> textCamZoom;
  Ref<CharInput> charInputMoveL;
  Ref<CharInput> charInputMoveR;
  Ref<CharInput> charInputJump;
  // Shown instead of play when a level to be played, or test-played, has no start piece.
  Ref<GameObject> dialogNoStart;
  // Played with the win dialog.
  Ref<KTRAudioTransmitter> audioWin;
  Ref<ScreenshotCtrl> screenshotCtrl;
  // Shows the captured picture with the buttons to keep it or drop it.
  Ref<GameObject> dialogScreenshot;
  // Says why an undo or a redo was skipped; closes by itself.
  Ref<PopUp> popUpEditSkipped;
  // Says that the level's changes can't be saved; closes by itself.
  Ref<PopUp> popUpNotSaved;

  static void DeclareMessages(MessageTable::Builder<UICtrl>& m) {
    m.Add("OnCreateActive", &UICtrl::OnCreateActive);
    m.Add("OnBtnPause", &UICtrl::OnBtnPause);
    m.Add("OnBtnPausePlay", &UICtrl::OnBtnPausePlay);
    m.Add("OnBtnPauseExit", &UICtrl::OnBtnPauseExit);
    m.Add("OnBtnWinExit", &UICtrl::OnBtnWinExit);
    m.Add("OnBtnTestPlay", &UICtrl::OnBtnTestPlay);
    m.Add("OnBtnMoveCamL", &UICtrl::OnBtnMoveCamL);
    m.Add("OnBtnMoveCamR", &UICtrl::OnBtnMoveCamR);
    m.Add("OnBtnMoveCamU", &UICtrl::OnBtnMoveCamU);
    m.Add("OnBtnMoveCamD", &UICtrl::OnBtnMoveCamD);
    m.Add("OnBtnZoom", &UICtrl::OnBtnZoom);
    m.Add("OnBtnCreateExit", &UICtrl::OnBtnCreateExit);
    m.Add("OnBtnNoStartExit", &UICtrl::OnBtnNoStartExit);
    m.Add("OnBtnScreenshot", &UICtrl::OnBtnScreenshot);
    m.Add("OnBtnUseScreenshot", &UICtrl::OnBtnUseScreenshot);
    m.Add("OnBtnCancelScreenshot", &UICtrl::OnBtnCancelScreenshot);
    m.Add("OnBtnUndo", &UICtrl::OnBtnUndo);
    m.Add("OnBtnRedo", &UICtrl::OnBtnRedo);
    m.Add("OnScrollZoneStartScroll", &UICtrl::OnScrollZoneStartScroll);
    m.Add("OnScrollZoneStopScroll", &UICtrl::OnScrollZoneStopScroll);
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
  // Fills the palette once per visit of the scene.
  void PopulateAssetsUI();
  void SetSelectedAssetUI(LevelAssetUI* useAsset);
  // Points the scroll input at the palette and fills it.
  void OnCreateActive();

  void OnBtnPause();
  // Movement comes back after a short delay, so that the resuming tap does not jolt the game.
  void OnBtnPausePlay();
  void OnBtnPauseExit();
  void OnBtnWinExit();
  // Plays the level from its start piece; without one it shows why not.
  void OnBtnTestPlay();
  void OnBtnMoveCamL() { MoveCam({-kCamStep, 0.0f}); }
  void OnBtnMoveCamR() { MoveCam({kCamStep, 0.0f}); }
  void OnBtnMoveCamU() { MoveCam({0.0f, kCamStep}); }
  void OnBtnMoveCamD() { MoveCam({0.0f, -kCamStep}); }
  // Sizes 12, 24, 6 in turn.
  void OnBtnZoom();
  void OnBtnCreateExit();
  void OnBtnNoStartExit();
  void OnBtnScreenshot();
  // Stores the captured picture as the level's thumbnail; a level without pieces yet gets
  // the text of an empty piece list with it, so that it stays a level to edit.
  void OnBtnUseScreenshot();
  void OnBtnCancelScreenshot();
  // The capturer has the picture ready.
  void OnScreenshotTaken();
  void OnBtnUndo();
  void OnBtnRedo();
  // A save of the level failed. The player hears of it once in each visit of the editor: the
  // pieces stay as they are, and every later change saves the whole level again.
  void OnLevelNotSaved();
  // Back with no dialog open: a play pauses, the editor goes to the main menu.
  void OnBack();
  // While the palette scrolls, its entries take no presses.
  void OnScrollZoneStartScroll(ScrollZone* zone);
  void OnScrollZoneStopScroll(ScrollZone* zone);

  // The level camera's size in play on a screen of that shape (width over height).
  static float PlayCamSizeFor(float aspect);
  // "x" and 12 over the camera's size, in the player's number format: x1, x2, x0.5.
  static std::string ZoomText(float camSize, const std::string& decimalPoint);
  // The text id that tells why a replay was skipped; empty when there is nothing to say.
  static std::string SkippedEditTextId(LevelEditOutcome outcome);

 protected:
  void Start() override;
  void Update() override;

 private:
  Camera* PlacementCamera() const;
  void MoveCam(glm::vec2 by);
  void RefreshZoomLabel();
  void FeedCharacter();
  void LeavePlay();
  void SetPaletteInput(bool state);
  void ReadEditKeys();
  void ShowEditOutcome(LevelEditOutcome outcome);
  Routine UnpauseMovement();
  Routine RefreshZoomLabelWhenTextIsLoaded();

  bool isPlaying = false;
  bool isCreating = false;
  bool wasCreating = false;
  // The character has reached the end piece; nothing switches it on again.
  bool hasWon = false;
  glm::vec3 placementCamLastPos{0.0f};
  float placementCamLastSize = kPlayCamSize;
  bool assetsPopulated = false;
  bool isNotSavedTold = false;
  std::vector<Ref<LevelAssetUI>> assetUIs;
};

}  // namespace lm
