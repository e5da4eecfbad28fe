#include "levelscene/LevelEditReplay.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/physics/Collider.h"
#include "levelscene/LevelCreateManager.h"
#include "levelscene/LevelManager.h"

namespace lm {
namespace {

bool IsLive(const Ref<LevelAsset>& piece) {
  return piece && !piece->IsDestroyRequested() && !piece->gameObject().IsDestroyRequested();
}

bool IsPiece(const Ref<LevelAsset>& piece, int32_t assetId, glm::vec3 at) {
  return IsLive(piece) && piece->assetId == assetId && piece->transform().position() == at;
}

// Where the piece of that kind standing at `at` is in the list: at `index` as the change left
// it, or, after a skipped replay shifted the list, at its nearest place; none when it is gone.
std::optional<size_t> FindPiece(const LevelManager& manager, size_t index, int32_t assetId,
                                glm::vec3 at) {
  const std::vector<Ref<LevelAsset>>& pieces = manager.levelAssets;
  const auto matches = [&](size_t i) {
    return i < pieces.size() && IsPiece(pieces[i], assetId, at);
  };
  if (matches(index)) return index;
  // Outwards from `index`, the earlier side first.
  for (size_t d = 1; d <= index || index + d < pieces.size(); ++d) {
    if (d <= index && matches(index - d)) return index - d;
    if (matches(index + d)) return index + d;
  }
  return std::nullopt;
}

// A piece of that kind put back into the list at `index`.
LevelEditOutcome PutBack(LevelCreateManager& editor, size_t index, int32_t assetId, glm::vec3 at) {
  LevelManager& manager = *editor.lvlMngr;
  const LevelAsset* prefab = editor.GetLevelAssetPrefab(assetId);
  if (prefab == nullptr) return LevelEditOutcome::PieceGone;
  // After a skipped replay the list may be shorter than the change left it.
  index = std::min(index, manager.levelAssets.size());
  if (prefab->CompareTag("LevelStart") && IsLive(manager.startAsset))
    return LevelEditOutcome::StartTaken;
  if (prefab->CompareTag("LevelEnd") && IsLive(manager.endAsset)) return LevelEditOutcome::EndTaken;
  if (!editor.IsCellFree(*prefab, glm::vec2(at), nullptr)) return LevelEditOutcome::PlaceTaken;
  LevelAsset* piece = editor.CreateLevelAsset(true, *prefab, at);
  LevelEditReplay::TakeSlot(manager, *piece);
  manager.InsertPiece(index, *piece);
  return LevelEditOutcome::Done;
}

LevelEditOutcome TakeOut(LevelManager& manager, size_t index, int32_t assetId, glm::vec3 at) {
  const std::optional<size_t> found = FindPiece(manager, index, assetId, at);
  if (!found) return LevelEditOutcome::PieceGone;
  LevelEditReplay::RemovePiece(manager, *found);
  return LevelEditOutcome::Done;
}

LevelEditOutcome Move(LevelCreateManager& editor, const PieceMoved& move, glm::vec3 from,
                      glm::vec3 to) {
  const std::optional<size_t> found = FindPiece(*editor.lvlMngr, move.index, move.assetId, from);
  if (!found) return LevelEditOutcome::PieceGone;
  LevelAsset* piece = editor.lvlMngr->levelAssets[*found].Get();
  if (!editor.IsCellFree(*piece, glm::vec2(to), piece->colliderObj.Get()))
    return LevelEditOutcome::PlaceTaken;
  piece->transform().SetPosition(to);
  editor.lvlMngr->PieceMoved(*found);
  return LevelEditOutcome::Done;
}

LevelEditOutcome ShowThumbnail(LevelManager& manager, const Thumbnail& thumbnail) {
  manager.levelData.sTexData = thumbnail.sTexData;
  manager.levelData.texThumb = thumbnail.texThumb;
  return LevelEditOutcome::Done;
}

}  // namespace

bool LevelEditReplay::TakeSlot(LevelManager& manager, LevelAsset& piece) {
  for (const auto& [tag, slot] :
       {std::pair{"LevelStart", &manager.startAsset}, std::pair{"LevelEnd", &manager.endAsset}}) {
    if (!piece.CompareTag(tag)) continue;
    if (IsLive(*slot)) return false;
    *slot = &piece;
  }
  return true;
}

void LevelEditReplay::RemovePiece(LevelManager& manager, size_t index) {
  const Ref<LevelAsset> piece = manager.levelAssets[index];
  manager.ErasePiece(index);
  if (!piece) return;
  if (manager.startAsset == piece) manager.startAsset = nullptr;
  if (manager.endAsset == piece) manager.endAsset = nullptr;
  // Out of the probes' way now, not only at the end of the frame.
  piece->gameObject().SetActive(false);
  Destroy(&piece->gameObject());
}

LevelEditOutcome LevelEditReplay::Replay(LevelCreateManager& editor, const LevelEdit& edit,
                                         Way way) {
  struct Visitor {
    LevelCreateManager& editor;
    LevelManager& manager;
    bool redo;
    // A piece goes back in when a drop is redone or a deletion undone, and out the other way.
    LevelEditOutcome Piece(bool in, size_t index, int32_t assetId, glm::vec3 at) const {
      return in ? PutBack(editor, index, assetId, at) : TakeOut(manager, index, assetId, at);
    }
    LevelEditOutcome operator()(const PieceDropped& e) const {
      return Piece(redo, e.index, e.assetId, e.at);
    }
    LevelEditOutcome operator()(const PieceDeleted& e) const {
      return Piece(!redo, e.index, e.assetId, e.at);
    }
    LevelEditOutcome operator()(const PieceMoved& e) const {
      return redo ? Move(editor, e, e.from, e.to) : Move(editor, e, e.to, e.from);
    }
    LevelEditOutcome operator()(const ThumbnailTaken& e) const {
      return ShowThumbnail(manager, redo ? e.after : e.before);
    }
  };
  return std::visit(Visitor{editor, *editor.lvlMngr, way == Way::Redo}, edit);
}

}  // namespace lm
