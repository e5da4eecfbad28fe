#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/Input.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "framework/ui/ScrollZone.h"
#include "framework/ui/TouchInfo.h"

namespace lm {

// Reads the raw pointers every frame (touches on phones, the mouse and its wheel elsewhere),
// decides which pointer scrolls which zone once it has travelled far enough, and hands each
// zone the movement of its pointers. Zones are tried in the order given. While a panel holds
// the screen (ModalPanel), a zone outside it neither starts nor goes on scrolling: the first
// zone hit still decides, so a drag on the panel over a zone scrolls nothing.
class ScrollInputCtrl : public Component {
  LM_COMPONENT(ScrollInputCtrl, Component)

 public:
  Ref<Camera> inputCamera;
  std::vector<Ref<ScrollZone>> zones;
  bool allowScroll = false;  // never true without a zone
  bool isActive = true;
  std::vector<TouchInfo> touchInfos;
  std::string mouseInputTag{Input::kPointerButton};
  // Pointer pixels to world units; the screen's height shows 24 world units.
  // 24 units over the screen's height, made again when the height changes.
  float screenToWorldFactor = 1.0f;

  void SetScrollZones(std::vector<Ref<ScrollZone>> newZones);
  const std::vector<Ref<ScrollZone>>& GetScrollZones() const { return zones; }
  void SetAllowScroll(bool state);
  void SetActive(bool state);
  void ClearInput() { touchInfos.clear(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  void UpdateTouches();
  void FeedTouch(const Touch& touch);
  void TrackTouches();
  void UpdateMouse();
  // Adds the wheel to the glide of every zone under the pointer; false when there is nothing
  // to add.
  bool ApplyWheel();
  void FeedMouse(glm::vec2 pointer);
  // Moves a scrolling entry's zone by the pointer's movement since the last frame that fed it.
  void FeedZone(TouchInfo& info, glm::vec2 position);
  // The first zone hit through `rayPoint` decides whether the entry starts scrolling it; one
  // under a panel that holds the screen refuses.
  void TryStartScroll(TouchInfo& info, glm::vec2 rayPoint, glm::vec2 position);
  void MeasureScreen();

  int measuredHeight_ = 0;
  bool HitsZone(const ScrollZone& zone, glm::vec2 screenPoint) const;
  bool CanScroll() const { return allowScroll && isActive; }
};

}  // namespace lm
