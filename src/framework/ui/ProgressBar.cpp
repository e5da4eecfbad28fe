#include "framework/ui/ProgressBar.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/object/Transform.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameText.h"

namespace lm {
namespace {

constexpr float kShownFrom = 0.5f;
constexpr const char* kPercentText = "getTextFromID->percentNum_Text";
constexpr std::string_view kCount = "[COUNT]";

}  // namespace

void ProgressBar::Awake() {
  if (srBarM) maxSizeX = srBarM->transform().localScale().x;
  UpdateBar(0.0f, true);
}

void ProgressBar::OnDisable() {
  // A disabled component's routines would run on; a deactivated object's have stopped already.
  StopCoroutine("PlayBarScale");
  isPlaying = false;
}

void ProgressBar::UpdateBar(float usePercent, bool setInstant) {
  targetPercent = usePercent;
  if (setInstant) {
    StopCoroutine("PlayBarScale");
    isPlaying = false;
    SetBarSize(usePercent);
  } else {
    // A routine already running follows the new target; this one ends at its first step.
    StartCoroutine(PlayBarScale(), "PlayBarScale");
  }
}

Routine ProgressBar::PlayBarScale() {
  if (isPlaying) co_return;
  isPlaying = true;
  // A target outside 0..100 is never reached, so the routine stays to follow the next one.
  while (currentPercent != targetPercent) {
    const float step = scaleSpeed * Time::deltaTime();
    SetBarSize(targetPercent >= currentPercent ? std::min(currentPercent + step, targetPercent)
                                               : std::max(currentPercent - step, targetPercent));
    co_await NextFrame();
  }
  isPlaying = false;
}

void ProgressBar::SetBarSize(float percent) {
  currentPercent = std::clamp(percent, 0.0f, 100.0f);
  const bool shown = currentPercent >= kShownFrom;
  for (const Ref<SpriteRenderer>& piece : {srBarL, srBarM, srBarR}) {
    if (piece) piece->SetEnabled(shown);
  }
  if (shown && srBarM) {
    Transform& middle = srBarM->transform();
    const glm::vec3 scale = middle.localScale();
    middle.SetLocalScale({currentPercent / 100.0f * maxSizeX, scale.y, scale.z});
    if (srBarR) {
      Transform& right = srBarR->transform();
      const glm::vec3 p = right.localPosition();
      right.SetLocalPosition({middle.localPosition().x + middle.localScale().x, p.y, p.z});
    }
  }
  if (textPercent && canUpdateText) WritePercent();
}

void ProgressBar::WritePercent() {
  if (!Global::gameText) return;
  std::string text = Global::gameText->getText(kPercentText);
  const std::string count = std::to_string(static_cast<int>(currentPercent));
  for (size_t at = text.find(kCount); at != std::string::npos;
       at = text.find(kCount, at + count.size())) {
    text.replace(at, kCount.size(), count);
  }
  textPercent->text = std::move(text);
}

void ProgressBar::ChangeBarSprites(const std::vector<std::shared_ptr<Sprite>>& useSprites) {
  const Ref<SpriteRenderer> pieces[] = {srBarL, srBarM, srBarR};
  for (size_t i = 0; i < 3; ++i) {
    // Fewer than three pictures is a set-up fault: it throws, and the engine logs it.
    const std::shared_ptr<Sprite>& sprite = useSprites.at(i);
    if (pieces[i]) pieces[i]->sprite = sprite;
  }
}

}  // namespace lm
