#include "levelscene/LevelManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Application.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/physics/BoxCollider.h"
#include "framework/services/Global.h"
#include "levels/LevelText.h"
#include "levelscene/LevelCreateManager.h"
#include "levelscene/UICtrl.h"
#include "play/CharInput.h"
#include "play/CharacterFeel.h"
#include "play/CharacterSounds.h"
#include "play/RestOnGround.h"

namespace lm {

void LevelManager::Start() {
  BuildLevel();
  if (!Global::loadLvlAsPlay) {
    uiCtrl->SetIsCreate();
    return;
  }
  StartPlay();
  // Nothing to play: the screen says so and offers the way back.
  if (!startAsset) uiCtrl->ShowNoStartMessage();
}

void LevelManager::BuildLevel() {
  levelData = Global::loadLvlData;
  if (!levelData.sLvlData || levelData.sLvlData->empty()) return;
  const bool isCreate = !Global::loadLvlAsPlay;
  const std::vector<LevelPiece> pieces = LevelText::Read(*levelData.sLvlData);
  levelAssets.reserve(levelAssets.size() + pieces.size());
  pieceList_.reserve(pieceList_.size() + pieces.size());
  for (const LevelPiece& entry : pieces) {
    const LevelAsset* prefab = lvlCreateMngr->GetLevelAssetPrefab(entry.assetId);
    if (prefab == nullptr) continue;
    LevelAsset* piece = lvlCreateMngr->CreateLevelAsset(isCreate, *prefab, entry.position);
    AddPiece(*piece);
    // A later piece of the same kind replaces an earlier one.
    if (piece->CompareTag("LevelStart")) startAsset = piece;
    if (piece->CompareTag("LevelEnd")) endAsset = piece;
  }
}

void LevelManager::StartPlay() {
  if (!startAsset) return;
  const glm::vec3 p = startAsset->transform().position();
  // The declared box, not scaled: the feet stand on its bottom edge.
  const auto* box = dynamic_cast<const BoxCollider*>(startAsset->colliderObj.Get());
  const float height = box != nullptr ? box->size().y : 0.0f;
  // On a thin platform the feet stand on its top, as the start marker does.
  const auto* rest = startAsset->GetComponent<RestOnGround>();
  const float drop = rest != nullptr ? rest->MeasureDrop() : 0.0f;
  StartPlay({p.x, p.y - 0.5f * height - drop, p.z});
}

void LevelManager::StartPlay(glm::vec3 startPos) {
  Character* character =
      Instantiate(*defaultCharPrefab, startPos, defaultCharPrefab->transform().rotation());
  character->followCam = charFollowCam;
  character->lvlMngr = this;
  const std::array<glm::vec2, 2> bounds = CalculateAssetsMinMaxPoses();
  character->SetCamMinMax(bounds);
  playingChar = character;
  FollowWithCamera(*character);
  FitPlayView();
  playStart = startPos;
  fallFloor = std::min(bounds[0].y, startPos.y) - fallDepth;
  // The fall's whistle starts halfway down, while the character still drops.
  if (auto* sounds = character->GetComponent<CharacterSounds>())
    sounds->fallLine = fallFloor + 0.5f * fallDepth;
  uiCtrl->SetControllingChar(character);
  uiCtrl->SetIsPlay();
  character->SetMovementActiveState(true);
}

void LevelManager::Update() {
  if (!playingChar) return;
  auto* feel = playingChar->gameObject().GetComponent<CharacterFeel>();
  if (respawning) {
    if (feel != nullptr && feel->GetIsRespawning()) return;
    respawning = false;
    FollowWithCamera(*playingChar);
    // A pause opened meanwhile turns the movement on when it closes.
    if (!uiCtrl || !uiCtrl->GetIsPaused()) playingChar->SetMovementActiveState(true);
  }
  if (!playingChar->GetMovementActive()) return;
  if (playingChar->transform().position().y >= fallFloor) return;
  // The fall shows: the character vanishes in a puff where it fell and fades in at the start.
  if (feel != nullptr) {
    feel->Respawn(playStart);
    respawning = true;
    return;
  }
  playingChar->PlaceAt(playStart);
  FollowWithCamera(*playingChar);
}

void LevelManager::FitPlayView() {
  if (!playingChar || !charFollowCam) return;
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  if (!(w > 0.0f && h > 0.0f)) return;
  charFollowCam->orthographicSize = UICtrl::PlayCamSizeFor(w / h);
  float buttonsTop = 0.0f;
  if (h > w) {
    for (const Ref<CharInput>* button :
         {&uiCtrl->charInputMoveL, &uiCtrl->charInputMoveR, &uiCtrl->charInputJump}) {
      if (*button) buttonsTop = std::max(buttonsTop, (*button)->ViewportTop() + clearOfButtons);
    }
  }
  playingChar->camKeepLow = buttonsTop;
  playingChar->KeepInView();
}

void LevelManager::FollowWithCamera(Character& character) {
  Transform& cam = charFollowCam->transform();
  const glm::vec3 at = character.transform().position();
  cam.SetPosition({at.x, at.y, cam.position().z});
  character.KeepInView();
}

void LevelManager::OnLevelWin() {
  uiCtrl->OnLevelWin();
}

std::array<glm::vec2, 2> LevelManager::CalculateAssetsMinMaxPoses() const {
  constexpr float kMax = std::numeric_limits<float>::max();
  glm::vec2 lo(kMax);
  glm::vec2 hi(-kMax);
  for (const Ref<LevelAsset>& piece : levelAssets) {
    if (!piece) continue;
    const glm::vec2 p(piece->transform().position());
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo, hi};
}

std::vector<LevelPiece> LevelManager::LevelPieces() const {
  std::vector<LevelPiece> pieces;
  pieces.reserve(levelAssets.size());
  for (const Ref<LevelAsset>& piece : levelAssets) {
    if (piece) pieces.push_back({piece->assetId, piece->transform().position()});
  }
  return pieces;
}

void LevelManager::AddPiece(LevelAsset& piece) {
  InsertPiece(levelAssets.size(), piece);
}

void LevelManager::InsertPiece(size_t index, LevelAsset& piece) {
  const auto at = static_cast<ptrdiff_t>(std::min(index, levelAssets.size()));
  levelAssets.emplace(levelAssets.begin() + at, &piece);
  pieceList_.insert(pieceList_.begin() + std::min(at, static_cast<ptrdiff_t>(pieceList_.size())),
                    {piece.assetId, piece.transform().position()});
}

void LevelManager::ErasePiece(size_t index) {
  if (index < levelAssets.size())
    levelAssets.erase(levelAssets.begin() + static_cast<ptrdiff_t>(index));
  if (index < pieceList_.size())
    pieceList_.erase(pieceList_.begin() + static_cast<ptrdiff_t>(index));
}

void LevelManager::PieceMoved(size_t index) {
  if (index < levelAssets.size() && index < pieceList_.size() && levelAssets[index])
    pieceList_[index].position = levelAssets[index]->transform().position();
}

}  // namespace lm
