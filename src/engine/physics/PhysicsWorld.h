#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/EngineSystem.h"
#include "engine/core/Bounds.h"
#include "engine/object/TransformListener.h"
#include "engine/physics/OrientedBox.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SpatialGrid.h"

namespace lm {

class Collider;

// The colliders that rays and trigger volumes see, kept in a spatial grid. Each enabled
// collider on an active object has a proxy here with its world box; a move of its transform
// (or a parent) marks the proxy, and the next query brings it up to date first, so a query
// always sees the scene as it is and its cost depends on the boxes near the ray alone.
//
// Trigger volumes are checked after each fixed step. When a trigger box and another box come
// to overlap, both sides hear it: the trigger's object gets OnTriggerEnter(other) and the
// other's object gets OnTriggerEnter(trigger). Boxes on the same object never report each other.
class PhysicsWorld : public EngineSystem, public TransformListener {
 public:
  // Cells of two units: a short probe crosses two or three of them.
  static constexpr float kCellSize = 2.0f;
  // Boxes reaching into more cells than this are kept aside and tested by every query.
  static constexpr int64_t kMaxCellsPerBox = 256;

  PhysicsWorld() = default;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The nearest box that the ray enters within `maxDistance` on one of the layers in
  // `layerMask`; `direction` must be a unit vector.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
               uint32_t layerMask, RaycastHit& hit);

  void AfterFixedStep() override;
  void OnTransformChanged(Transform& transform) override;

  // Called by Collider.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void ShapeChanged(Collider& collider);
  void TriggerChanged(Collider& collider);
  void LayerChanged(Collider& collider);

 private:
  // What a ray test reads, packed apart from the rest so that a query touches little memory.
  struct Hot {
    Bounds bounds;     // the grid's key, and the exact box when axis-aligned
    uint32_t uid = 0;  // unique for each registration: ties and pairs go by it
    uint8_t layer = 0;
    bool axisAligned = true;
    bool live = false;
  };
  struct Proxy {
    OrientedBox box;
    SpatialGrid::CellRange cells;
    Collider* collider = nullptr;
    const Transform* transform = nullptr;  // a key only; never followed
    bool dirty = false;
    bool aside = false;  // in `aside_` rather than in the grid
  };
  struct Best {
    float distance;
    uint32_t slot = kNone;
    uint32_t uid = 0;
  };
  using Pairs = std::vector<std::pair<uint32_t, uint32_t>>;
  static constexpr uint32_t kNone = 0xffffffffu;

  void Flush();
  void Measure(uint32_t slot);
  void Grow(const Bounds& b);
  void Refresh(uint32_t slot);
  void Place(uint32_t slot);
  void Unplace(uint32_t slot);
  void MarkDirty(uint32_t slot);
  struct Query {
    glm::vec3 origin;
    glm::vec3 direction;
    glm::vec3 inverse;  // 1 / direction
    float maxDistance;
    uint32_t layerMask;
  };
  void Consider(uint32_t slot, const Query& q, Best& best) const;
  void Traverse(const Query& q, Best& best) const;
  void CollectOverlaps(uint32_t trigger, std::unordered_set<uint64_t>& now, Pairs& fresh) const;
  void Dispatch(const Pairs& fresh);

  SpatialGrid grid_{kCellSize};
  std::vector<Hot> hot_;
  std::vector<Proxy> proxies_;  // the same slots as hot_
  std::vector<uint32_t> free_;
  std::vector<uint32_t> dirty_;
  std::vector<uint32_t> aside_;
  std::vector<uint32_t> triggers_;
  std::unordered_map<const Transform*, std::vector<uint32_t>> watched_;
  std::unordered_set<uint64_t> overlapping_;  // trigger pairs at the last fixed step
  Bounds extent_;  // covers every proxy in the grid (it only grows while there are any)
  size_t gridCount_ = 0;
  uint32_t nextUid_ = 0;
};

}  // namespace lm
