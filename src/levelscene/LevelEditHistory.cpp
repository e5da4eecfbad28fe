#include "levelscene/LevelEditHistory.h"

#include <utility>

namespace lm {

void LevelEditHistory::Record(LevelEdit edit) {
  redo_.clear();
  PushUndo(std::move(edit));
}

std::optional<LevelEdit> LevelEditHistory::TakeUndo() {
  if (undo_.empty()) return std::nullopt;
  LevelEdit edit = std::move(undo_.back());
  undo_.pop_back();
  return edit;
}

std::optional<LevelEdit> LevelEditHistory::TakeRedo() {
  if (redo_.empty()) return std::nullopt;
  LevelEdit edit = std::move(redo_.back());
  redo_.pop_back();
  return edit;
}

void LevelEditHistory::Undone(LevelEdit edit) {
  redo_.push_back(std::move(edit));
}

void LevelEditHistory::Redone(LevelEdit edit) {
  PushUndo(std::move(edit));
}

void LevelEditHistory::PushUndo(LevelEdit edit) {
  if (capacity_ == 0) return;
  if (undo_.size() == capacity_) undo_.pop_front();
  undo_.push_back(std::move(edit));
}

}  // namespace lm
