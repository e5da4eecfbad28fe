#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "framework/services/Global.h"
#include "framework/ui/ScrollInputCtrl.h"
#include "framework/ui/ScrollZone.h"
#include "support/CallRecorder.h"
#include "support/EngineTest.h"

namespace glm {
// Readable vectors in failure messages.
inline std::ostream& operator<<(std::ostream& os, const vec2& v) {
  return os << "(" << v.x << ", " << v.y << ")";
}
}  // namespace glm

namespace lm::test {

// Records the start and stop calls of the zones, with the zone's name.
using ScrollListener = CallRecorder<Call<"OnScrollZoneStartScroll", ScrollZone*, "start">,
                                    Call<"OnScrollZoneStopScroll", ScrollZone*, "stop">>;

inline EngineConfig PortraitPhone() {
  EngineConfig config;
  config.screenWidth = 540;
  config.screenHeight = 960;
  return config;
}

// A 540 by 960 phone screen seen by a camera of size 12: 40 pixels per world unit, so the
// controller's factor (24 units over the screen's height) is exactly 0.025, and world (0, 0) is
// pixel (270, 480). The controller is made first, so within a frame it feeds the zones before
// they take their step.
class ScrollFixture : public EngineTest {
 protected:
  ScrollFixture() : EngineTest(PortraitPhone()) {
    Global::isMobilePlatform = true;
    GameObject* cam = CreateGameObject("camera");
    cam->transform().SetPosition({0, 0, -10});
    camera_ = cam->AddComponent<Camera>();
    camera_->orthographicSize = 12.0f;
    ctrl_ = CreateGameObject("scroll input")->AddComponent<ScrollInputCtrl>();
    ctrl_->inputCamera = camera_;
    listener_ = CreateGameObject("screen")->AddComponent<ScrollListener>();
  }

  // A zone whose hit box is its visible window, `box` around `centre`, over content of
  // `content`; the content starts at (0, 0, 0.5).
  // A zone whose spring has the easily counted tuning of 10 units a second, at full speed from
  // 5 units out, unless `ownSpring` keeps the zone's own.
  ScrollZone* Zone(const std::string& name, glm::vec2 centre = {0, 0}, glm::vec2 box = {8, 8},
                   glm::vec2 content = {20, 20}, bool ownSpring = false) {
    GameObject* o = CreateGameObject(name);
    o->transform().SetPosition({centre, 0.0f});
    auto* collider = o->AddComponent<BoxCollider>();
    collider->SetSize({box, 1.0f});
    GameObject* inside = CreateGameObject("content", &o->transform());
    inside->transform().SetLocalPosition({0, 0, 0.5f});
    auto* zone = o->AddComponent<ScrollZone>();
    zone->scrollTrans = &inside->transform();
    zone->zoneCollider = collider;
    zone->zoneVisibleSize = box;
    zone->contentSize = content;
    zone->onScrollChangeUpdateObj = &listener_->gameObject();
    if (!ownSpring) {
      zone->retractSpeed = 10.0f;
      zone->retractDistanceMaxSpeed = 5.0f;
    }
    return zone;
  }
  void Feed(std::vector<ScrollZone*> zones) {
    ctrl_->SetScrollZones(std::vector<Ref<ScrollZone>>(zones.begin(), zones.end()));
  }

  // Pixels of a world point.
  static glm::vec2 Px(glm::vec2 world) { return world * 40.0f + glm::vec2(270, 480); }
  void Finger(int id, glm::vec2 world, TouchPhase phase = TouchPhase::Moved) {
    engine().input().QueueTouch(id, Px(world), phase);
  }
  void Mouse(glm::vec2 world) { engine().input().QueuePointerMove(Px(world)); }
  void MouseButton(bool down) { engine().input().QueueMouseButton(0, down); }
  static glm::vec2 Content(const ScrollZone* zone) {
    return glm::vec2(zone->scrollTrans->localPosition());
  }
  const TouchInfo& Entry(size_t i = 0) const { return ctrl_->touchInfos.at(i); }

  Camera* camera_;
  ScrollInputCtrl* ctrl_;
  ScrollListener* listener_;
};

}  // namespace lm::test
