#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace lm {

class Collider;
class GameObject;

// One scrollable content transform. Each frame it applies the pointer movement that the scroll
// controller gathered for it, or runs a timed scroll-to, or lets the content glide and spring
// back into its range. The content starts at (0, 0) and reveals more by moving left (negative
// x) or up (positive y). A glide (from the wheel or a fling) never carries the content more
// than a quarter of the window past its ends, so some of it always stays in view, and the
// spring brings it back in well under a second.
class ScrollZone : public Component {
  LM_COMPONENT(ScrollZone, Component)

 public:
  Ref<Transform> scrollTrans;
  Ref<Collider> zoneCollider;
  int moveTouchCount = 0;
  glm::vec2 moveTotal{0.0f};
  // The same for every zone, so that a drag feels alike in every list.
  static constexpr float scrollThresh = 0.4f;
  bool useScrollX = true;
  bool useScrollY = true;
  glm::vec2 directionMultipliers{1.0f, 1.0f};
  glm::vec2 zoneVisibleSize{0.0f};
  glm::vec2 contentSize{0.0f};
  glm::vec2 scrollableDistance{0.0f};
  glm::vec2 momentumPerSecond{0.0f};
  float momentumReduceFactor = 1.0f;
  // The spring closes 15 units a second per unit of overshoot, up to 10 units out: from any
  // overshoot the content is back in a few tenths of a second.
  float retractSpeed = 150.0f;
  float retractDistanceMaxSpeed = 10.0f;
  // How far past its ends a glide may carry the content, as a share of the window.
  static constexpr float kGlideOvershoot = 0.25f;
  bool isScrolling = false;
  Ref<GameObject> onScrollChangeUpdateObj;
  bool isLocked = false;
  bool inputEnabled = true;
  bool forceScroll = false;
  glm::vec3 forceTargetPos{0.0f};
  glm::vec3 forceStartPos{0.0f};
  float forceTime = 0.0f;
  float forceTimeCounter = 0.0f;

  void UpdateContentSize(glm::vec2 size);
  // Whether a pointer that travelled `moveDistance` (world units) from its start begins a scroll.
  bool CheckStartScroll(glm::vec2 moveDistance) const;
  void AddMomentum(glm::vec2 amount);
  void SetAtZeroPos();
  void SetAtPos(glm::vec2 offset);
  // Eases the content to `offset` in `moveTime` seconds; a drag cancels it.
  void ScrollToPosition(glm::vec2 offset, float moveTime);
  void SetLockedState(bool state) { isLocked = state; }
  bool GetLockedState() const { return isLocked; }
  void SetInputEnabled(bool state) { inputEnabled = state; }
  bool GetInputEnabled() const { return inputEnabled; }
  bool GetIsScrolling() const { return isScrolling; }
  void StopScrolling();

 protected:
  void Start() override;
  void Update() override;

 private:
  void Drag();
  void StepScrollTo();
  void GlideAndRetract();
  // The move that would bring the content at `p` back into its range.
  glm::vec2 Overshoot(glm::vec2 p) const;
  // Slows the glide so that it comes to rest no further past the ends than kGlideOvershoot.
  void LimitGlide(glm::vec2 p);
  // The spring-back of this frame towards the range, faster the further out the content is.
  glm::vec2 SpringStep(glm::vec2 overshoot) const;
  void MoveContentBy(glm::vec2 move);
  void Notify(std::string_view message);
};

}  // namespace lm
