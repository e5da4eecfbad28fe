#include "framework/ui/ScrollInputCtrl.h"

#include <algorithm>
#include <utility>

#include "engine/core/Application.h"
#include "engine/physics/RaycastHit.h"
#include "framework/services/Global.h"
#include "framework/ui/ModalPanel.h"

namespace lm {
namespace {

constexpr float kScreenHeightInWorldUnits = 24.0f;
constexpr float kWheelMomentum = 250.0f;
constexpr float kRayLength = 1000.0f;

// A pointer that has just gone down: tracked, not scrolling yet.
TouchInfo NewEntry(int fingerId, glm::vec2 startPosition) {
  TouchInfo info;
  info.fingerId = fingerId;
  info.startPosition = startPosition;
  return info;
}

bool Ending(TouchPhase phase) {
  return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

// A zone under a panel that holds the screen takes no scrolling.
bool Admitted(const ScrollZone& zone) {
  return ModalPanel::Admits(zone.gameObject());
}

// A panel opened over a zone mid-scroll ends that scroll; the pointer may start another.
bool KeepsScrolling(TouchInfo& info) {
  if (!info.isScrolling || !info.activeZone) return false;
  if (Admitted(*info.activeZone)) return true;
  info.isScrolling = false;
  info.activeZone = nullptr;
  return false;
}

}  // namespace

void ScrollInputCtrl::Start() {
  MeasureScreen();
  allowScroll = !zones.empty();
}

void ScrollInputCtrl::MeasureScreen() {
  measuredHeight_ = Screen::height();
  screenToWorldFactor = kScreenHeightInWorldUnits / static_cast<float>(measuredHeight_);
}

void ScrollInputCtrl::SetScrollZones(std::vector<Ref<ScrollZone>> newZones) {
  zones = std::move(newZones);
  allowScroll = !zones.empty();
}

void ScrollInputCtrl::SetAllowScroll(bool state) {
  allowScroll = state && !zones.empty();
}

void ScrollInputCtrl::SetActive(bool state) {
  isActive = state;
  if (!state) ClearInput();
}

void ScrollInputCtrl::Update() {
  if (Screen::height() != measuredHeight_) MeasureScreen();
  if (Global::isMobilePlatform) {
    UpdateTouches();
  } else {
    UpdateMouse();
  }
}

void ScrollInputCtrl::UpdateTouches() {
  const int count = Input::touchCount();
  if (CanScroll()) {
    for (int i = 0; i < count; ++i)
      FeedTouch(Input::GetTouch(i));
  }
  TrackTouches();
}

void ScrollInputCtrl::FeedTouch(const Touch& touch) {
  const auto it = std::find_if(touchInfos.begin(), touchInfos.end(),
                               [&](const TouchInfo& t) { return t.fingerId == touch.fingerId; });
  if (it == touchInfos.end()) return;
  TouchInfo& info = *it;
  if (KeepsScrolling(info)) {
    if (!Ending(touch.phase)) {
      ++info.activeZone->moveTouchCount;
      FeedZone(info, touch.position);
    }
  } else {
    // A finger scrolls only a zone it went down on.
    TryStartScroll(info, info.startPosition, touch.position);
  }
}

void ScrollInputCtrl::TrackTouches() {
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch touch = Input::GetTouch(i);
    if (touch.phase == TouchPhase::Began) {
      touchInfos.push_back(NewEntry(touch.fingerId, touch.position));
    } else if (Ending(touch.phase)) {
      std::erase_if(touchInfos, [&](const TouchInfo& t) { return t.fingerId == touch.fingerId; });
    }
  }
}

void ScrollInputCtrl::UpdateMouse() {
  if (ApplyWheel()) return;
  const glm::vec2 pointer(Input::mousePosition());
  if (CanScroll() && !touchInfos.empty()) FeedMouse(pointer);
  const bool held = Input::GetButton(mouseInputTag);
  if (held && touchInfos.empty()) {
    touchInfos.push_back(NewEntry(0, pointer));
  } else if (!held && !touchInfos.empty()) {
    touchInfos.erase(touchInfos.begin());
  }
}

bool ScrollInputCtrl::ApplyWheel() {
  const float wheel = Input::GetAxis(Input::kScrollAxis);
  if (!CanScroll() || wheel == 0.0f) return false;
  const glm::vec2 pointer(Input::mousePosition());
  // Every zone under the pointer glides, stacked ones included.
  for (const Ref<ScrollZone>& zone : zones) {
    if (zone && HitsZone(*zone, pointer) && zone->inputEnabled && Admitted(*zone)) {
      zone->momentumPerSecond.y -= wheel * kWheelMomentum;
    }
  }
  return true;
}

void ScrollInputCtrl::FeedMouse(glm::vec2 pointer) {
  TouchInfo& info = touchInfos.front();
  if (KeepsScrolling(info)) {
    info.activeZone->moveTouchCount = 1;
    FeedZone(info, pointer);
  } else {
    // The mouse may start a scroll on a zone it was dragged onto.
    TryStartScroll(info, pointer, pointer);
  }
}

void ScrollInputCtrl::FeedZone(TouchInfo& info, glm::vec2 position) {
  info.activeZone->moveTotal += (position - info.lastScrollPosition) * screenToWorldFactor;
  info.lastScrollPosition = position;
}

void ScrollInputCtrl::TryStartScroll(TouchInfo& info, glm::vec2 rayPoint, glm::vec2 position) {
  for (const Ref<ScrollZone>& zone : zones) {
    if (!zone || !HitsZone(*zone, rayPoint)) continue;
    if (!Admitted(*zone)) return;
    // The way travelled up to the threshold never moves the content.
    if (zone->CheckStartScroll((position - info.startPosition) * screenToWorldFactor)) {
      info.activeZone = zone;
      info.isScrolling = true;
      info.lastScrollPosition = position;
    }
    return;
  }
}

bool ScrollInputCtrl::HitsZone(const ScrollZone& zone, glm::vec2 screenPoint) const {
  if (!inputCamera || !zone.zoneCollider) return false;
  RaycastHit hit;
  return zone.zoneCollider->Raycast(inputCamera->ScreenPointToRay({screenPoint, 0.0f}), hit,
                                    kRayLength);
}

}  // namespace lm
