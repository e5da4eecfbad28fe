#include "startup/TimeUICtrl.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/object/GameObject.h"

namespace lm {

void TimeUICtrl::Show() {
  if (contentParent) contentParent->SetActive(true);
  if (btnShow) btnShow->gameObject().SetActive(false);
  RefreshTexts();
}

void TimeUICtrl::Hide() {
  if (contentParent) contentParent->SetActive(false);
  if (btnShow) btnShow->gameObject().SetActive(true);
}

void TimeUICtrl::OnBtnPlayToggle() {
  Time::SetTimeScale(Time::timeScale() <= 0.0f ? 1.0f : 0.0f);
  RefreshTexts();
}

void TimeUICtrl::OnBtnTimeInc() {
  Time::SetTimeScale(Time::timeScale() + kStep);
  RefreshTexts();
}

void TimeUICtrl::OnBtnTimeDec() {
  Time::SetTimeScale(std::max(Time::timeScale() - kStep, 0.0f));
  RefreshTexts();
}

void TimeUICtrl::RefreshTexts() {
  const float scale = Time::timeScale();
  if (textTimeScale) textTimeScale->text = fmt::format("x{:.1f}", scale);
  if (btnPlayToggle && btnPlayToggle->textBtn)
    btnPlayToggle->textBtn->text = scale <= 0.0f ? "play" : "pause";
}

}  // namespace lm
