#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace lm {

class Collider;
class LevelCreateManager;
struct Sprite;

// A level piece: the root of every piece template and of every piece made from one. Level
// files know a piece only by `assetId` and its position.
class LevelAsset : public Component {
  LM_COMPONENT(LevelAsset, Component)

 public:
  // The same on every piece of one template; unique within the catalogue.
  int32_t assetId = 0;
  // The editor that made this piece; none on pieces made for playing.
  Ref<LevelCreateManager> lvlCreateMngr;
  // What the palette shows for this template.
  std::shared_ptr<Sprite> spriteAsset;
  // Offsets from the piece's grid cell that must be free for the piece to be placed there.
  std::vector<glm::vec2> placementRayCastPoints;
  // The piece's own collider: an editable piece takes the pointer on it, the piece's own
  // placement probes ignore it, and on the start piece its box height sets where the
  // character's feet start.
  Ref<Collider> colliderObj;
  // The palette label shows the game text of "getTextFromID->" + nameTag; empty: no label.
  std::string nameTag;

  // Two releases on a piece within this many seconds delete it.
  static constexpr float kDoubleTapTime = 0.3f;

  static void DeclareMessages(MessageTable::Builder<LevelAsset>& m) {
    m.Add("OnInputDownReceived", &LevelAsset::OnInputDownReceived);
    m.Add("OnInputUpReceived", &LevelAsset::OnInputUpReceived);
  }

  // Gives the piece an input relay on its collider that reports to the piece's root.
  void AddInputReceiver();
  // A press on the piece picks it up for dragging.
  void OnInputDownReceived(bool didHit);
  // A release ends the drag; the second of two quick releases on the piece deletes it.
  void OnInputUpReceived(bool didHit);

 private:
  // The time of the last release on the piece, in seconds since the app started; none yet.
  float tLastInputUp = -std::numeric_limits<float>::infinity();
};

}  // namespace lm
