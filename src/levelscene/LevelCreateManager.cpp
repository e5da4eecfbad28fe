#include "levelscene/LevelCreateManager.h"

#include "engine/core/Rounding.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "framework/effects/KTRShake.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameText.h"
#include "framework/ui/PopUp.h"
#include "levels/LevelInventoryManager.h"
#include "levelscene/LevelEditReplay.h"
#include "levelscene/LevelManager.h"
#include "levelscene/LevelSaveNotice.h"
#include "levelscene/PaletteCtrl.h"
#include "levelscene/UICtrl.h"

namespace lm {
namespace {

constexpr const char* kDragEditingAsset = "DragEditingAsset";
// The probes run along z through the level's plane, from in front of every piece to behind it.
constexpr float kProbeStartZ = -2.0f;
constexpr float kProbeLength = 5.0f;

}  // namespace

LevelAsset* LevelCreateManager::GetLevelAssetPrefab(int32_t id) const {
  for (const Ref<LevelAsset>& prefab : levelAssetPrefabs) {
    if (prefab && prefab->assetId == id) return prefab.Get();
  }
  return nullptr;
}

LevelAsset* LevelCreateManager::CreateLevelAsset(bool isCreate, const LevelAsset& usePrefab,
                                                 glm::vec3 pos) {
  LevelAsset* piece = Instantiate(usePrefab, pos, usePrefab.transform().rotation());
  if (isCreate) {
    piece->AddInputReceiver();
    piece->lvlCreateMngr = this;
  }
  return piece;
}

bool LevelCreateManager::IsEditing() const {
  return uiCtrl && uiCtrl->GetIsCreate();
}

glm::vec2 LevelCreateManager::GridCell(glm::vec2 world) {
  return {RoundHalfToEven(world.x), RoundHalfToEven(world.y)};
}

bool LevelCreateManager::IsCellFree(const LevelAsset& useAsset, glm::vec2 cell,
                                    const Collider* own) const {
  for (const glm::vec2& q : useAsset.placementRayCastPoints) {
    RaycastHit hit;
    const glm::vec3 origin(cell + q, kProbeStartZ);
    if (Physics::Raycast(origin, {0.0f, 0.0f, 1.0f}, kProbeLength, Physics::kAllLayers, hit) &&
        hit.collider != own) {
      return false;
    }
  }
  return true;
}

glm::vec2 LevelCreateManager::PointerCell() const {
  return GridCell(glm::vec2(placementCamera->ScreenToWorldPoint(Input::mousePosition())));
}

bool LevelCreateManager::PlaceAt(LevelAsset& useAsset, glm::vec3 at) {
  if (!IsCellFree(useAsset, glm::vec2(at), useAsset.colliderObj.Get())) return false;
  useAsset.transform().SetPosition(at);
  return true;
}

void LevelCreateManager::FollowPointer(LevelAsset& useAsset) {
  const glm::vec2 crossed = PointerCell() - pressedCell;
  // Back in the pressed cell, the piece is back where it was, on the grid or not.
  const glm::vec3 to = crossed == glm::vec2(0.0f)
                           ? editingAssetStartPos
                           : glm::vec3(GridCell(glm::vec2(editingAssetStartPos)) + crossed, 0.0f);
  if (useAsset.transform().position() != to && PlaceAt(useAsset, to)) {
    lvlMngr->PieceMoved(editingAssetIndex);
    if (audioMove) audioMove->Play();
  }
}

void LevelCreateManager::OnInputDownReceived(bool didHit) {
  // The notice of the pointer sliding off the area is no press: it drops nothing.
  if (!didHit || !paletteCtrl || !paletteCtrl->selectedAssetUI || isDragAsset || !IsEditing())
    return;
  const LevelAsset* prefab = paletteCtrl->selectedAssetUI->levelAssetPrefab.Get();
  if (prefab == nullptr) return;
  LevelAsset* piece = CreateLevelAsset(true, *prefab, prefab->transform().position());
  if (!PlaceAt(*piece, {PointerCell(), 0.0f})) {
    RefuseDrop(*piece, "placeRefusedTaken_Text");
    return;
  }
  if (!LevelEditReplay::TakeSlot(*lvlMngr, *piece)) {
    RefuseDrop(*piece,
               piece->CompareTag("LevelStart") ? "placeRefusedStart_Text" : "placeRefusedEnd_Text");
    return;
  }
  if (audioPlace) audioPlace->Play();
  lvlMngr->AddPiece(*piece);
  EditAsset(piece);
  editingAssetChanged = true;
  editingAssetIsNew = true;
}

void LevelCreateManager::RefuseDrop(LevelAsset& piece, const char* reasonId) {
  if (audioRefuse) audioRefuse->Play();
  // Seen, never touched: the piece takes no pointer and blocks no other drop while it shakes.
  for (Collider* collider : piece.gameObject().GetComponentsInChildren<Collider>(true))
    Destroy(collider);
  piece.transform().SetPosition({PointerCell(), 0.0f});
  auto* shake = piece.gameObject().AddComponent<KTRShake>();
  shake->destroyWhenDone = true;
  if (!popUpRefused || !Global::gameText || !Global::gameText->textLoaded) return;
  popUpRefused->gameObject().SetActive(true);
  popUpRefused->Open(Global::gameText->getText(std::string("getTextFromID->") + reasonId));
}

void LevelCreateManager::OnInputUpReceived(bool didHit) {
  (void)didHit;  // a release anywhere ends the drag
  if (IsEditing() && isDragAsset) OnDragAssetDone();
}

void LevelCreateManager::EditAsset(LevelAsset* useAsset) {
  if (useAsset == nullptr || !IsEditing()) return;
  editingAsset = useAsset;
  isDragAsset = true;
  editingAssetChanged = false;
  editingAssetIsNew = false;
  editingAssetStartPos = useAsset->transform().position();
  editingAssetIndex = IndexOf(*useAsset);
  pressedCell = PointerCell();
  // One drag at a time: a routine of an earlier drag that has not yet seen its end stops here.
  StopCoroutine(kDragEditingAsset);
  StartCoroutine(DragEditingAsset(), kDragEditingAsset);
}

Routine LevelCreateManager::DragEditingAsset() {
  while (isDragAsset && editingAsset) {
    // A release that no relay reported (the pointer left the pressed collider in the very
    // frame it let go) still ends the drag: it never outlives the press.
    if (!Input::GetButton(Input::kPointerButton)) {
      OnDragAssetDone();
      co_return;
    }
    FollowPointer(*editingAsset);
    const glm::vec3 d = editingAsset->transform().position() - editingAssetStartPos;
    // Away and back again still counts as a change.
    if (glm::dot(d, d) >= 1e-10f) editingAssetChanged = true;
    co_await NextFrame();
  }
}

void LevelCreateManager::OnDragAssetDone() {
  const bool wasDragging = isDragAsset;
  isDragAsset = false;
  if (!wasDragging || !editingAssetChanged || !editingAsset) return;
  editingAssetChanged = false;
  LevelAsset& piece = *editingAsset;
  const glm::vec3 at = piece.transform().position();
  const size_t index = IndexOf(piece);
  if (editingAssetIsNew) {
    editHistory.Record(PieceDropped{index, piece.assetId, at});
  } else if (at != editingAssetStartPos) {
    editHistory.Record(PieceMoved{index, piece.assetId, editingAssetStartPos, at});
  }
  editingAssetIsNew = false;
  SaveLevel();
}

void LevelCreateManager::DeleteAsset(LevelAsset* useAsset) {
  if (useAsset == nullptr || !lvlMngr) return;
  const size_t index = IndexOf(*useAsset);
  if (index == lvlMngr->levelAssets.size()) return;
  editHistory.Record(PieceDeleted{index, useAsset->assetId, useAsset->transform().position()});
  LevelEditReplay::RemovePiece(*lvlMngr, index);
  if (audioDelete) audioDelete->Play();
  SaveLevel();
}

void LevelCreateManager::OnThumbnailSaved(Thumbnail before, Thumbnail after) {
  editHistory.Record(ThumbnailTaken{std::move(before), std::move(after)});
}

LevelEditOutcome LevelCreateManager::Undo() {
  return Replay(LevelEditReplay::Way::Undo);
}

LevelEditOutcome LevelCreateManager::Redo() {
  return Replay(LevelEditReplay::Way::Redo);
}

LevelEditOutcome LevelCreateManager::Replay(LevelEditReplay::Way way) {
  const bool redo = way == LevelEditReplay::Way::Redo;
  if (!IsEditing() || isDragAsset || !lvlMngr) return LevelEditOutcome::NothingToReplay;
  std::optional<LevelEdit> edit = redo ? editHistory.TakeRedo() : editHistory.TakeUndo();
  if (!edit) return LevelEditOutcome::NothingToReplay;
  const LevelEditOutcome outcome = LevelEditReplay::Replay(*this, *edit, way);
  if (outcome != LevelEditOutcome::Done) return outcome;
  redo ? editHistory.Redone(std::move(*edit)) : editHistory.Undone(std::move(*edit));
  SaveLevel();
  return outcome;
}

size_t LevelCreateManager::IndexOf(const LevelAsset& piece) const {
  const std::vector<Ref<LevelAsset>>& pieces = lvlMngr->levelAssets;
  // The piece last pressed is where its press found it, unless the list changed since.
  if (editingAssetIndex < pieces.size() && pieces[editingAssetIndex].Get() == &piece)
    return editingAssetIndex;
  // A piece just dropped or dragged is most often one of the last.
  for (size_t i = pieces.size(); i-- > 0;) {
    if (pieces[i].Get() == &piece) return i;
  }
  return pieces.size();
}

void LevelCreateManager::SaveLevel() {
  // The writer's thread writes the file; the pieces stay on screen as they are, and a save that
  // fails is told when its outcome comes back (the next change's save carries this one too).
  if (!LevelInventoryManager::SaveLevelInBackground(lvlMngr->levelData, lvlMngr->pieceList()) &&
      saveNotice) {
    saveNotice->OnLevelNotSaved();
  }
}

void LevelCreateManager::FinishSaves() {
  LevelInventoryManager::FinishSaves();
  TakeSaveOutcomes();
}

void LevelCreateManager::TakeSaveOutcomes() {
  for (LevelInventoryManager::FinishedSave& save : LevelInventoryManager::TakeFinishedSaves()) {
    if (!lvlMngr || lvlMngr->levelData.sName != save.name) continue;
    if (save.saved) {
      lvlMngr->levelData.sLvlData = std::move(save.levelText);
    } else if (saveNotice) {
      saveNotice->OnLevelNotSaved();
    }
  }
}

void LevelCreateManager::Update() {
  TakeSaveOutcomes();
}

void LevelCreateManager::OnDestroy() {
  // Leaving the editor, or the game, waits for the last change to reach the disk.
  FinishSaves();
}

}  // namespace lm
