#include "play/RestOnGround.h"

#include <algorithm>
#include <optional>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace lm {
namespace {

constexpr float kLift = 0.05f;  // the probes start just inside the piece's own cell
constexpr int kMostPassed = 4;
constexpr float kStepIn = 1e-3f;  // trigger volumes and other pieces' boxes a probe sees through

// The distance from `origin` straight down to a ground surface within `reach`; other boxes on
// the way (the character, triggers) are seen through.
std::optional<float> GroundBelow(glm::vec3 origin, float reach) {
  float travelled = 0.0f;
  for (int i = 0; i < kMostPassed; ++i) {
    RaycastHit hit;
    if (!Physics::Raycast(origin, {0, -1, 0}, reach - travelled, Physics::kAllLayers, hit))
      return std::nullopt;
    travelled += hit.distance;
    if (hit.collider->CompareTag("Ground")) return travelled;
    // Starting just inside the box passed, the next probe does not meet it again.
    origin = hit.point + glm::vec3(0.0f, -kStepIn, 0.0f);
    travelled += kStepIn;
  }
  return std::nullopt;
}

}  // namespace

float RestOnGround::MeasureDrop() const {
  const glm::vec3 p = transform().position();
  std::optional<float> nearest;
  for (const float x : feet) {
    const std::optional<float> d =
        GroundBelow({p.x + x, p.y + bottom + kLift, 0.0f}, reach + kLift);
    if (d && (!nearest || *d < *nearest)) nearest = d;
  }
  return nearest ? std::max(*nearest - kLift, 0.0f) : 0.0f;
}

void RestOnGround::LateUpdate() {
  if (!art) return;
  const float now = MeasureDrop();
  if (now == drop) return;
  drop = now;
  art->SetLocalPosition(artAt - glm::vec3(0.0f, drop, 0.0f));
}

}  // namespace lm
