#include "menus/TutorialHints.h"

#include <algorithm>

#include "engine/object/ObjectStore.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameText.h"
#include "levels/LevelText.h"

namespace lm {

void TutorialHints::Start() {
  marks.clear();
  if (const std::optional<std::string>& text = Global::loadLvlData.sLvlData) {
    for (const LevelPiece& piece : LevelText::Read(*text)) {
      if (piece.assetId == stepPieceId) marks.push_back(piece.position.x);
    }
  }
  std::sort(marks.begin(), marks.end());
  Show(-1);
}

int TutorialHints::StepAt(float x) const {
  const auto reached = std::upper_bound(marks.begin(), marks.end(), x + lookAhead);
  const int step = static_cast<int>(reached - marks.begin()) - 1;
  return std::clamp(step, 0, static_cast<int>(stepTextIds.size()) - 1);
}

void TutorialHints::LateUpdate() {
  // The level manager makes the character as the level opens.
  if (!character) character = FindObjectOfType<Character>();
  const bool canMove = character && character->GetMovementActive();
  const bool textLoaded = Global::gameText && Global::gameText->textLoaded;
  if (!canMove || !textLoaded || stepTextIds.empty()) {
    Show(-1);
  } else {
    // Steps only go forward: a climb that swings back past a mark keeps the later hint.
    reached = std::max(reached, StepAt(character->transform().position().x));
    Show(reached);
  }
  KeepAtTheTop();
}

void TutorialHints::Show(int step) {
  if (hintParent) hintParent->SetActive(step >= 0);
  if (step == shown) return;
  shown = step;
  if (step < 0 || !textHint) return;
  const KTRGameText& text = *Global::gameText;
  textHint->text = text.getText(text.getTextFromIDTag() + stepTextIds[static_cast<size_t>(step)]);
}

// The screen's camera changes its size when the screen does.
void TutorialHints::KeepAtTheTop() {
  if (!hintParent || !screenCamera) return;
  const glm::vec3 cam = screenCamera->transform().position();
  hintParent->transform().SetPosition(
      {cam.x, cam.y + screenCamera->orthographicSize - topMargin, cam.z + distanceFromCam});
}

}  // namespace lm
