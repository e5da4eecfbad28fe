#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Engine.h"
#include "engine/core/Application.h"
#include "engine/object/GameObject.h"
#include "engine/render/RenderRegistry.h"

namespace lm {

glm::vec4 Camera::pixelRect() const {
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  return {rect.x * w, rect.y * h, rect.z * w, rect.w * h};
}

float Camera::aspect() const {
  const glm::vec4 r = pixelRect();
  return r.w > 0.0f ? r.z / r.w : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
  const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), transform().position()) *
                                  glm::mat4_cast(transform().rotation());
  return glm::inverse(cameraToWorld);
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  const float halfH = orthographicSize;
  const float halfW = orthographicSize * aspect();
  const glm::vec3 local((viewport.x * 2.0f - 1.0f) * halfW, (viewport.y * 2.0f - 1.0f) * halfH,
                        viewport.z);
  return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec3 local = glm::vec3(worldToCameraMatrix() * glm::vec4(world, 1.0f));
  const float halfH = orthographicSize;
  const float halfW = orthographicSize * aspect();
  return {(local.x / halfW + 1.0f) * 0.5f, (local.y / halfH + 1.0f) * 0.5f, local.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  const glm::vec4 r = pixelRect();
  const glm::vec3 viewport(r.z > 0 ? (screen.x - r.x) / r.z : 0.0f,
                           r.w > 0 ? (screen.y - r.y) / r.w : 0.0f, screen.z);
  return ViewportToWorldPoint(viewport);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec4 r = pixelRect();
  const glm::vec3 v = WorldToViewportPoint(world);
  return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
  Ray ray;
  ray.origin = ScreenToWorldPoint(glm::vec3(screen.x, screen.y, nearClipPlane));
  ray.direction = glm::normalize(transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f));
  return ray;
}

Camera* Camera::main() {
  for (Camera* c : allCameras()) {
    if (c->CompareTag("MainCamera")) return c;
  }
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  return Engine::Current().renderRegistry().Cameras();
}

Camera::~Camera() {
  // Cameras freed without their hooks (at engine shutdown) still leave the list.
  if (Engine::HasCurrent()) Engine::Current().renderRegistry().Remove(*this);
}

void Camera::JoinScene() {
  Engine::Current().renderRegistry().Add(*this);
}

void Camera::LeaveScene() {
  Engine::Current().renderRegistry().Remove(*this);
}

}  // namespace lm
