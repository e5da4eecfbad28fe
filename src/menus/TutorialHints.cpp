#include "menus/TutorialHints.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Bounds.h"
#include "engine/object/ObjectStore.h"
#include "engine/physics/Collider.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameText.h"
#include "framework/ui/ScreenLayout.h"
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
  const glm::ivec2 screen{Screen::width(), Screen::height()};
  if (shown >= 0 && (shown != fittedStep || screen != fittedScreen)) {
    fittedStep = shown;
    fittedScreen = screen;
    Fit();
  }
  KeepAtTheTop();
  KeepCharacterBelow();
}

void TutorialHints::Show(int step) {
  if (hintParent) hintParent->SetActive(step >= 0);
  if (step == shown) return;
  shown = step;
  if (step < 0 || !textHint) return;
  const KTRGameText& text = *Global::gameText;
  textHint->text = text.getText(text.getTextFromIDTag() + stepTextIds[static_cast<size_t>(step)]);
}

void TutorialHints::Fit() {
  if (!screenCamera || !textHint || !panel || Screen::height() <= 0) return;
  const float unitsPerPixel =
      2.0f * screenCamera->orthographicSize / static_cast<float>(Screen::height());
  const float safeWidth = ScreenLayout::safePixels().z * unitsPerPixel;
  const float width = std::min(maxWidth, safeWidth - 2.0f * sideMargin);
  // Without a height the text wraps at its full size; the panel then grows to hold its lines.
  textHint->rectSize = {width - padding.x, 0.0f};
  const float height = std::max(minHeight, textHint->textBounds().size().y + padding.y);
  textHint->rectSize.y = height - padding.y;
  panel->UpdateBgSize({width, height});
}

// The screen's camera changes its size when the screen does, and the button moves with it.
void TutorialHints::KeepAtTheTop() {
  if (!hintParent || !screenCamera) return;
  const glm::vec3 cam = screenCamera->transform().position();
  const glm::vec2 half = panel ? panel->size * 0.5f : glm::vec2(0.0f);
  float top = cam.y + screenCamera->orthographicSize - topMargin;
  if (keepBelow && keepBelow->gameObject().activeInHierarchy()) {
    // Level with the button where the screen is wide enough for both side by side.
    const Bounds button = keepBelow->WorldBox().WorldBounds();
    const bool beside =
        cam.x + half.x + gap <= button.min.x || cam.x - half.x - gap >= button.max.x;
    top = beside ? button.max.y : button.min.y - gap;
  }
  hintParent->transform().SetPosition({cam.x, top - half.y, cam.z + distanceFromCam});
}

void TutorialHints::KeepCharacterBelow() {
  if (!character) return;
  if (shown < 0 || !hintParent || !screenCamera) {
    character->camKeepHigh = 1.0f;
    return;
  }
  const float half = panel ? panel->size.y * 0.5f : 0.0f;
  const glm::vec3 lowerEdge =
      hintParent->transform().position() - glm::vec3(0.0f, half + gap, 0.0f);
  character->camKeepHigh = screenCamera->WorldToViewportPoint(lowerEdge).y;
}

}  // namespace lm
