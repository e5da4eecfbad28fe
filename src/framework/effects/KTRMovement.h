#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "framework/effects/KTRAnimWrapMode.h"

namespace lm {

class GameObject;

// A tween on the fixed step: moves its object towards a target at a constant distance per
// step (back and forth with pingPong), grows or shrinks it towards a target scale by a
// constant amount per step on each axis, and turns it by a constant rotation per step; tells
// `onTargetCallObj` by "OnPositionTarget" and "OnScaleTarget" when each has arrived. A move or a
// scale change that can never arrive ends instead of running for ever.
class KTRMovement : public Component {
  LM_COMPONENT(KTRMovement, Component)

 public:
  glm::vec3 startPos{0.0f};  // where the current leg started
  bool overrideStartPos = false;
  glm::vec3 useStartPos{0.0f};
  Ref<Transform> target;  // its position becomes targetPos, read when set and before the start
  glm::vec3 targetPos{0.0f};
  float moveSpeed = 0.1f;  // distance per fixed step
  float atPositionThreshold = 0.02f;
  bool useLocalPosition = false;
  bool positionPlaying = false;
  glm::vec3 rotation{0.0f};    // Euler angles in degrees
  float rotationSpeed = 0.0f;  // the turn per step is rotation × rotationSpeed + rotation
  bool useScale = false;
  glm::vec3 targetScale{1.0f};
  glm::vec3 scaleSpeed{0.05f};  // per fixed step and axis
  glm::vec3 scaleThreshold{0.001f};
  // Bounds and directions of the scale change, from the scale at the start and the target.
  float maxScaleX = 1.0f, minScaleX = 1.0f, maxScaleY = 1.0f, minScaleY = 1.0f, maxScaleZ = 1.0f,
        minScaleZ = 1.0f;
  int scaleDirectionX = 1, scaleDirectionY = 1, scaleDirectionZ = 1;
  bool scalePlaying = false;
  KTRAnimWrapMode wrapMode = KTRAnimWrapMode::once;  // pingPong shuttles; the rest stop
  bool playOnAwake = false;
  bool isPlaying = false;  // the turn runs while this is set
  bool isPaused = false;   // held by the scene pause
  Ref<GameObject> onTargetCallObj;

  static void DeclareMessages(MessageTable::Builder<KTRMovement>& m) {
    m.Add("OnScenePause", &KTRMovement::OnScenePause);
    m.Add("playNow", &KTRMovement::playNow);
  }

  void Play();
  // After `delay` seconds of game time (a later Stop does not cancel it); at once without one.
  void Play(float delay);
  void playNow() { Play(); }
  void Stop();
  bool getIsPlaying() const { return isPlaying; }
  bool getIsPositionPlaying() const { return positionPlaying; }
  void setStartPos();
  void setAtStartPos();
  void setTarget(Transform* newTarget);
  void setTarget(const glm::vec3& newTargetPos) { targetPos = newTargetPos; }
  void setMoveSpeed(float newSpeed) { moveSpeed = newSpeed; }
  void setScaleSpeed(const glm::vec3& newSpeed) { scaleSpeed = newSpeed; }
  void setRotation(const glm::vec3& newRotation) { rotation = newRotation; }
  void setRotationSpeed(float newSpeed) { rotationSpeed = newSpeed; }
  void setOnTargetCallObj(GameObject* useObject) { onTargetCallObj = useObject; }
  // Stores the target scale and takes the bounds and directions from the current scale.
  void setTargetScale(const glm::vec3& newScale);
  void setEulerAngles(const glm::vec3& newAngles);
  void OnScenePause(bool state) { isPaused = state; }

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  struct Axis {
    float& max;
    float& min;
    int& direction;
  };
  std::array<Axis, 3> Axes();
  glm::vec3 PositionOf(const Transform& t) const;
  void SetPosition(const glm::vec3& p);
  void StepPosition();
  void Arrive();
  void StepScale();
  void Notify(const char* message);
};

}  // namespace lm
