#pragma once

#include <cstddef>

#include "levelscene/LevelEdit.h"

namespace lm {

class LevelAsset;
class LevelCreateManager;
class LevelManager;

// Undoes and redoes the editor's changes on the level's pieces and record. A replay first
// checks that the level is as the change left it and that the result keeps the level whole (one
// start, one end, every piece on cells its probes find free); otherwise it changes nothing and
// says why. Saving is the caller's.
class LevelEditReplay {
 public:
  enum class Way { Undo, Redo };
  static LevelEditOutcome Replay(LevelCreateManager& editor, const LevelEdit& edit, Way way);

  // A start or end piece takes the level's start or end slot; false when the slot is taken.
  // Other pieces need no slot.
  static bool TakeSlot(LevelManager& manager, LevelAsset& piece);
  // Takes the piece at `index` out of the list and the scene, and frees its slot at once.
  static void RemovePiece(LevelManager& manager, size_t index);
};

}  // namespace lm
