#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "levels/LevelData.h"
#include "levels/LevelPiece.h"
#include "levelscene/LevelAsset.h"
#include "play/Character.h"

namespace lm {

class LevelCreateManager;
class UICtrl;

// Runs one visit of the level scene: rebuilds the handed-over level from its level text, then
// either starts play with the character on the start piece or opens the editor, fits play's view
// to the screen as it is and whenever it changes, and carries the win from the end piece to the
// level screen. It owns the level's piece list and its record.
class LevelManager : public Component {
  LM_COMPONENT(LevelManager, Component)

 public:
  Ref<UICtrl> uiCtrl;
  Ref<LevelCreateManager> lvlCreateMngr;
  // Follows the character during play.
  Ref<Camera> charFollowCam;
  // The pieces in level-text order, then in the order the editor adds them.
  std::vector<Ref<LevelAsset>> levelAssets;
  Ref<Character> defaultCharPrefab;
  // Replaced by the record that each save returns.
  LevelData levelData;
  // Tagged "LevelStart" and "LevelEnd"; a deleted piece reads as none.
  Ref<LevelAsset> startAsset;
  Ref<LevelAsset> endAsset;
  // A character this far below the lowest piece has fallen off the level: it goes back to where
  // its play started.
  float fallDepth = 10.0f;
  // On a screen held upright the character's feet stay this far (in shares of the view's
  // height) above the play buttons, which span the screen's width there.
  float clearOfButtons = 0.02f;

  static void DeclareMessages(MessageTable::Builder<LevelManager>& m) {
    m.Add("OnLevelWin", &LevelManager::OnLevelWin);
  }

  // Takes the level handed over in the registry and makes its pieces: touchable ones when it
  // is opened for editing. Entries without a template are left out.
  void BuildLevel();
  // Play from the start piece; nothing without one.
  void StartPlay();
  // Play with the character's feet at `startPos`.
  void StartPlay(glm::vec3 startPos);
  // During play: sizes the follow camera for the screen's shape (UICtrl::PlayCamSizeFor) and,
  // on a screen held upright, keeps the character above the play buttons. The screen fit calls
  // it after laying the controls out for a new screen.
  void FitPlayView();
  // The end piece is reached.
  void OnLevelWin();
  // The lowest and the highest x and y of the pieces' positions; with no pieces the largest
  // floats, the wrong way round.
  std::array<glm::vec2, 2> CalculateAssetsMinMaxPoses() const;
  // What the level text keeps of the pieces: kind and position, in list order, read from the
  // pieces themselves.
  std::vector<LevelPiece> LevelPieces() const;
  // The same, kept in step with `levelAssets` by the calls below as the level is built and
  // edited, so that a save of a big level copies one array instead of visiting every piece.
  const std::vector<LevelPiece>& pieceList() const { return pieceList_; }
  // Puts the piece into `levelAssets` (at the end, or at `index`) and the piece list.
  void AddPiece(LevelAsset& piece);
  void InsertPiece(size_t index, LevelAsset& piece);
  // Takes the entry at `index` out of both lists.
  void ErasePiece(size_t index);
  // The piece at `index` has moved: the piece list takes its new position.
  void PieceMoved(size_t index);

 protected:
  void Start() override;
  void Update() override;

 private:
  // On the character at once, within its bounds.
  void FollowWithCamera(Character& character);

  std::vector<LevelPiece> pieceList_;
  Ref<Character> playingChar;
  glm::vec3 playStart{0.0f};
  float fallFloor = 0.0f;
  bool respawning = false;  // after a fall, until the character is back at the start
};

}  // namespace lm
