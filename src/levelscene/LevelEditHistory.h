#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "levelscene/LevelEdit.h"

namespace lm {

// The editor's undo and redo lists for one visit of the level scene. A new change forgets what
// could be redone; beyond `capacity` changes the oldest is forgotten.
class LevelEditHistory {
 public:
  static constexpr size_t kDefaultCapacity = 100;

  explicit LevelEditHistory(size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

  // A change made by the player.
  void Record(LevelEdit edit);
  // The change to undo next, taken off the list, or none.
  std::optional<LevelEdit> TakeUndo();
  // The change to redo next, taken off the list, or none.
  std::optional<LevelEdit> TakeRedo();
  // An undone change, to be redone later.
  void Undone(LevelEdit edit);
  // A redone change, to be undone again; what can be redone after it stays.
  void Redone(LevelEdit edit);

  size_t undoCount() const { return undo_.size(); }
  size_t redoCount() const { return redo_.size(); }

 private:
  void PushUndo(LevelEdit edit);

  size_t capacity_;
  std::deque<LevelEdit> undo_;
  std::vector<LevelEdit> redo_;
};

}  // namespace lm
