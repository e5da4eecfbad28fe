#pragma once

#include <array>
#include <optional>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

namespace lm {

// The player's character. It moves by its own rules rather than by physics bodies: each frame
// twelve short probes measure the free space around its body against colliders tagged
// "Ground", the step that its velocity and the input ask for is cut to that space, and the
// velocity becomes the distance really moved over the frame time. A follow camera catches up
// with it within bounds made from the level's extent and the view's size as it is now, and never
// lets it leave a band of the view.
class Character : public Component {
  LM_COMPONENT(Character, Component)

 public:
  // The level manager that made the character (a layer above, so known as a component); the
  // end piece calls its "OnLevelWin" by name.
  Ref<Component> lvlMngr;
  Ref<Transform> moveSRT;   // moved; its position is the feet (bottom centre)
  Ref<Transform> scaleObj;  // the visual; the sign of its x scale is the facing
  Ref<Animator> animCtrl;
  Ref<Camera> followCam;
  Ref<ParticleSystem> accelBrakeParticle;  // dust, its rate set every frame

  float charContactWidth = 1.0f;
  float charContactHeight = 2.5f;
  float maxRunSpeed = 10.0f;
  float accelerationX = 20.0f;
  float brakeX = 20.0f;
  float brakeXAir = 6.0f;
  float initJumpAccel = 950.0f;
  float jumpAddAccel = 60.0f;
  float jumpMaxVelocity = 23.0f;
  float wallJumpAccel = 750.0f;
  float wallFallRatio = 0.3f;
  // Grace for a thumb that cannot feel the button, in seconds: a fresh press this long after
  // the feet left the ground (or the body a wall) still jumps from it, and a press this long
  // before the feet or the body meet one jumps on contact, once. At 0 neither forgives.
  float coyoteTime = 0.1f;
  float jumpBufferTime = 0.1f;
  // The band of the view the follow camera keeps the character in, in shares of the view's
  // height from its bottom edge: the feet no lower than `camKeepLow`, the head no higher than
  // `camKeepHigh`. The level screen keeps its play buttons under the band, the tutorial its hint
  // over it. Across, the body keeps `camKeepSide` inside the view's edges.
  float camKeepLow = 0.0f;
  float camKeepHigh = 1.0f;
  float camKeepSide = 0.5f;

  void SetMovementActiveState(bool state) { movementActive = state; }
  // The horizontal input from -1 (left) to 1 (right); the level screen writes it every frame.
  void UpdateXAxisInput(float value) { XAxisInput = value; }
  // `state` is true while the jump button is held; called once every frame.
  void OnJumpInput(bool state);
  // The minimum and maximum corners of the level's piece positions: the follow camera shows
  // nothing beyond them unless the character goes there. The bounds of the camera's centre are
  // made from them afresh each frame, for the view's size and shape then.
  void SetCamMinMax(std::array<glm::vec2, 2> useValues);
  // Moves the follow camera at once as far as the bounds and the band ask, for a view that has
  // just changed its size or shape.
  void KeepInView();
  // The end piece is reached: the character stops for good, idle, and its level manager hears
  // of it.
  void OnTriggerLevelEnd();
  // Puts the feet at `feet`, standing still, as at the start of play (after a fall off the level).
  void PlaceAt(glm::vec3 feet);

  float GetVelocityX() const { return velocityX; }
  float GetVelocityY() const { return velocityY; }
  float GetJumpVelocity() const { return jumpVelocity; }
  bool GetIsOnGround() const { return isOnGround; }
  bool GetIsOnWall() const { return isOnWall; }
  bool GetMovementActive() const { return movementActive; }

 protected:
  void Update() override;

 private:
  // The free distance on one side of the body, and whether a wall is in reach there.
  struct Side {
    float free = 10.0f;
    bool wall = false;
  };
  struct Space {
    float below, above;
    Side left, right;
  };

  Space MeasureSpace(const glm::vec3& p) const;
  static std::optional<float> Probe(const glm::vec3& origin, const glm::vec3& direction,
                                    float skin);
  static void Narrow(float& free, std::optional<float> gap);
  float HorizontalStep(float dt, float& dust);
  void VerticalState(float dt, const Space& space, float& gravity, float& maxFall, float& dust);
  void FollowCamera(float dt);
  // The centre `at` clamped to the level's extent, then moved as little as it takes to hold the
  // character in the band.
  glm::vec2 BoundCamera(glm::vec2 at) const;
  void Face(bool right);
  void SetAnimBool(int id, bool value);
  // A jump from the ground, or from a wall when `fromWall`; it spends every grace there was.
  void StartJump(float dt, bool fromWall);

  float tFollowCamX = 0.0f;
  float tFollowCamY = 0.0f;
  bool catchUpXEngaged = false;
  bool catchUpYEngaged = false;
  std::optional<std::array<glm::vec2, 2>> camMinMax;
  int runPHash = Animator::StringToHash("isRunning");
  int jumpHash = Animator::StringToHash("Jump");
  int idleHash = Animator::StringToHash("Idle");
  int fallingPHash = Animator::StringToHash("isFalling");
  int wallSlidePHash = Animator::StringToHash("isWallSlide");
  bool movementActive = false;
  bool isOnGround = false;
  bool isOnWall = false;
  float velocityX = 0.0f;
  float velocityY = 0.0f;
  float accelerationFall = -35.0f;
  float maxFallSpeed = 25.0f;
  float XAxisInput = 0.0f;
  float jumpVelocity = 0.0f;
  bool jumpInputActive = false;
  static constexpr float kLongAgo = 1e6f;
  // Seconds since the feet last stood on the ground without rising from it, since the body last
  // slid on a wall, and since the last fresh press that has not jumped yet.
  float sinceGround = kLongAgo;
  float sinceWall = kLongAgo;
  float sincePress = kLongAgo;
  float wallJumpDirection = 0.0f;
  float reverseAccelX = 22.0f;
};

}  // namespace lm
