#include "menus/TutorialProgress.h"

#include "online/AnalyticsManager.h"

namespace lm {

void TutorialProgress::Start() {
  AnalyticsManager::LogTrainingProgressStart(kLesson);
}

// Steps only go forward; a fast run past a mark still reports the step it passed.
void TutorialProgress::LateUpdate() {
  if (!hints || completed_) return;
  while (reportedStep_ < hints->shownStep())
    AnalyticsManager::LogTrainingProgressComplete(kLesson, ++reportedStep_);
}

void TutorialProgress::OnLevelWin() {
  if (completed_) return;
  completed_ = true;
  AnalyticsManager::LogTrainingProgressComplete(kLesson);
}

}  // namespace lm
