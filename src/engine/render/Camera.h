#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/physics/Ray.h"
#include "engine/render/Color.h"

namespace lm {

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };

// An orthographic camera looking along its transform's forward axis (+z), with +x right and
// +y up on screen. Screen points are pixels from the lower-left corner of the screen; their z
// is the distance in front of the camera.
class Camera : public Component {
  LM_COMPONENT(Camera, Component)

 public:
  float orthographicSize = 5.0f;       // half the visible height, in world units
  float depth = 0.0f;                  // cameras draw in order of rising depth
  uint32_t cullingMask = 0xffffffffu;  // the layers it draws
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport, normalised: x, y, width, height
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;

  // The viewport in pixels (x, y, width, height), from the screen size.
  glm::vec4 pixelRect() const;
  float aspect() const;  // width / height of the viewport

  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  // From the near plane through the screen point, along the view direction.
  Ray ScreenPointToRay(const glm::vec3& screen) const;

  // World to camera space (camera at the origin, looking along +z), ignoring scale.
  glm::mat4 worldToCameraMatrix() const;

  // The enabled camera tagged "MainCamera" that is active, or none.
  static Camera* main();
  // Enabled cameras on active objects, in order of rising depth.
  static std::vector<Camera*> allCameras();

  ~Camera() override;

 private:
  void JoinScene() override;
  void LeaveScene() override;
};

}  // namespace lm
