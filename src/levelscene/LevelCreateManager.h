#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/routines/Routine.h"
#include "framework/services/KTRAudioTransmitter.h"
#include "levelscene/LevelAsset.h"
#include "levelscene/LevelEdit.h"
#include "levelscene/LevelEditHistory.h"
#include "levelscene/LevelEditReplay.h"

namespace lm {

class LevelManager;
class LevelSaveNotice;
class PaletteCtrl;
class PopUp;
class UICtrl;

// The level editor of the level scene: it holds the catalogue of piece templates and makes
// pieces from them, touchable ones for editing and inert ones for playing. In edit mode a press
// on empty space drops a piece of the palette's selected template, a press on a piece drags it
// from cell to cell (as many as the pointer crosses) where its probes are free, a double tap
// deletes it; every change is saved at once (the file is written on the level store's writer
// thread) and kept in the history for undo and redo.
class LevelCreateManager : public Component {
  LM_COMPONENT(LevelCreateManager, Component)

 public:
  // Says whether the screen is in edit mode.
  Ref<UICtrl> uiCtrl;
  // Its selected entry is the template that a press drops.
  Ref<PaletteCtrl> paletteCtrl;
  // Told when a save fails.
  Ref<LevelSaveNotice> saveNotice;
  // Says for a moment why a drop was refused.
  Ref<PopUp> popUpRefused;
  Ref<LevelManager> lvlMngr;
  // The editor's camera: the level screen moves and zooms it.
  Ref<Camera> placementCamera;
  // The catalogue, in palette order.
  std::vector<Ref<LevelAsset>> levelAssetPrefabs;
  // Played when a piece is dropped, steps into the next cell of a drag, is deleted, and when a
  // drop is refused (an occupied cell, a second start or end).
  Ref<KTRAudioTransmitter> audioPlace;
  Ref<KTRAudioTransmitter> audioMove;
  Ref<KTRAudioTransmitter> audioDelete;
  Ref<KTRAudioTransmitter> audioRefuse;

  static void DeclareMessages(MessageTable::Builder<LevelCreateManager>& m) {
    m.Add("OnInputDownReceived", &LevelCreateManager::OnInputDownReceived);
    m.Add("OnInputUpReceived", &LevelCreateManager::OnInputUpReceived);
  }

  // The first template of the catalogue with that identifier, or none.
  LevelAsset* GetLevelAssetPrefab(int32_t id) const;
  // A new piece of `usePrefab` at the world position `pos`, with the template's rotation and
  // scale; with `isCreate` it takes the pointer and knows this editor.
  LevelAsset* CreateLevelAsset(bool isCreate, const LevelAsset& usePrefab, glm::vec3 pos);

  // A press on the placement area drops a piece of the selected template under the pointer.
  void OnInputDownReceived(bool didHit);
  // A release on the placement area ends a drag.
  void OnInputUpReceived(bool didHit);
  // Starts dragging the piece; the first step runs now.
  void EditAsset(LevelAsset* useAsset);
  // Ends the drag, and saves when it changed the level.
  void OnDragAssetDone();
  // Takes the piece out of the level and saves.
  void DeleteAsset(LevelAsset* useAsset);
  // Keeps a new thumbnail, already saved, in the history.
  void OnThumbnailSaved(Thumbnail before, Thumbnail after);

  // Undoes or redoes the last change and saves; a change that cannot be replayed without
  // breaking the level is skipped and forgotten. Nothing happens outside edit mode or while
  // a piece is dragged.
  LevelEditOutcome Undo();
  LevelEditOutcome Redo();
  const LevelEditHistory& history() const { return editHistory; }

  // Waits until the level's saves are on disk, and takes their outcomes: the level's record
  // then holds the saved level text.
  void FinishSaves();

  bool IsEditing() const;
  bool IsDragging() const { return isDragAsset; }
  // Grid cells round halves to the even neighbour: 2.5 gives 2, 3.5 gives 4.
  static glm::vec2 GridCell(glm::vec2 world);
  // Whether the probes of `useAsset` at the cell meet no collider but `own` (none: any
  // collider blocks).
  bool IsCellFree(const LevelAsset& useAsset, glm::vec2 cell, const Collider* own) const;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  // The finished saves of the level: a failure is told to the save notice.
  void TakeSaveOutcomes();
  // The grid cell under the pointer.
  glm::vec2 PointerCell() const;
  // A new piece that can't go under the pointer shakes there for a moment and goes, and the
  // game text `reasonId` says why.
  void RefuseDrop(LevelAsset& piece, const char* reasonId);
  // Puts the piece at `at` when its probes find that place free; true when it stands there.
  bool PlaceAt(LevelAsset& useAsset, glm::vec3 at);
  // Moves the dragged piece by the cells that the pointer has crossed since the press, so that
  // a press anywhere on a piece of several cells moves it only when the pointer changes cells.
  void FollowPointer(LevelAsset& useAsset);
  Routine DragEditingAsset();
  void SaveLevel();
  LevelEditOutcome Replay(LevelEditReplay::Way way);
  // The piece's place in the level's piece list.
  size_t IndexOf(const LevelAsset& piece) const;

  Ref<LevelAsset> editingAsset;
  bool editingAssetChanged = false;
  glm::vec3 editingAssetStartPos{0.0f};
  // Its place in the level's piece list, which no other change moves during a drag.
  size_t editingAssetIndex = 0;
  // The cell under the pointer when the drag began.
  glm::vec2 pressedCell{0.0f};
  bool isDragAsset = false;
  // The piece being dragged was dropped by this press.
  bool editingAssetIsNew = false;
  LevelEditHistory editHistory;
};

}  // namespace lm
