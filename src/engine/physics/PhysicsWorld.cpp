#include "engine/physics/PhysicsWorld.h"

#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/physics/Collider.h"

namespace lm {
namespace {

// Boxes go into every cell they come this close to, so that rounding at a cell's edge never
// hides one from a ray walking the neighbouring cell.
constexpr float kCellPad = 1e-3f;

Bounds Padded(const Bounds& b) {
  return {b.min - glm::vec3(kCellPad), b.max + glm::vec3(kCellPad)};
}

uint64_t PairKey(uint32_t a, uint32_t b) {
  return (uint64_t{std::min(a, b)} << 32) | uint64_t{std::max(a, b)};
}

// The part of the ray, from `t0` to `t1`, that lies over the x-y extent of `b`.
bool ClipXY(const Bounds& b, const glm::vec3& origin, const glm::vec3& direction, float& t0,
            float& t1) {
  for (int i = 0; i < 2; ++i) {
    if (direction[i] == 0.0f) {
      if (origin[i] < b.min[i] || origin[i] > b.max[i]) return false;
      continue;
    }
    float near = (b.min[i] - origin[i]) / direction[i];
    float far = (b.max[i] - origin[i]) / direction[i];
    if (near > far) std::swap(near, far);
    t0 = std::max(t0, near);
    t1 = std::min(t1, far);
  }
  return t0 <= t1;
}

}  // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           uint32_t layerMask, RaycastHit& hit) {
  Flush();
  const Query q{origin, direction, 1.0f / direction, maxDistance, layerMask};
  Best best{maxDistance};
  for (const uint32_t slot : aside_)
    Consider(slot, q, best);
  Traverse(q, best);
  if (best.slot == kNone) return false;
  hit.collider = proxies_[best.slot].collider;
  hit.distance = best.distance;
  hit.point = origin + direction * best.distance;
  return true;
}

void PhysicsWorld::Traverse(const Query& q, Best& best) const {
  if (gridCount_ == 0) return;
  const glm::vec3& o = q.origin;
  const glm::vec3& d = q.direction;
  float t0 = 0.0f;
  float t1 = q.maxDistance;
  if (!ClipXY(extent_, o, d, t0, t1)) return;
  const float cell = grid_.cellSize();
  const float cellsCrossed = (std::abs(d.x) + std::abs(d.y)) * (t1 - t0) / cell;
  const auto consider = [&](uint32_t slot) { Consider(slot, q, best); };
  if (!(cellsCrossed < static_cast<float>(gridCount_))) {
    // A ray this long meets fewer boxes one by one than cells on its way.
    for (uint32_t slot = 0; slot < hot_.size(); ++slot) {
      if (hot_[slot].live && !proxies_[slot].aside) consider(slot);
    }
    return;
  }
  // Walk the cells under the ray in the order it crosses them. A box met in two cells is
  // tested twice, which costs less than marking it.
  const glm::vec3 start = o + d * t0;
  int x = grid_.CellOf(start.x);
  int y = grid_.CellOf(start.y);
  const float inf = std::numeric_limits<float>::infinity();
  const int stepX = d.x > 0.0f ? 1 : -1;
  const int stepY = d.y > 0.0f ? 1 : -1;
  const float deltaX = d.x != 0.0f ? cell * std::abs(q.inverse.x) : inf;
  const float deltaY = d.y != 0.0f ? cell * std::abs(q.inverse.y) : inf;
  float nextX =
      d.x != 0.0f ? (static_cast<float>(x + (stepX > 0 ? 1 : 0)) * cell - o.x) * q.inverse.x : inf;
  float nextY =
      d.y != 0.0f ? (static_cast<float>(y + (stepY > 0 ? 1 : 0)) * cell - o.y) * q.inverse.y : inf;
  for (;;) {
    grid_.ForEach(x, y, consider);
    const float exit = std::min(nextX, nextY);
    // Done when the ray ends in this cell, or when what it hit lies before any later cell.
    if (exit > t1 || (best.slot != kNone && best.distance < exit)) return;
    if (nextX < nextY) {
      x += stepX;
      nextX += deltaX;
    } else {
      y += stepY;
      nextY += deltaY;
    }
  }
}

void PhysicsWorld::Consider(uint32_t slot, const Query& q, Best& best) const {
  const Hot& h = hot_[slot];
  if (((q.layerMask >> h.layer) & 1u) == 0) return;
  float distance = 0.0f;
  const bool entered =
      h.axisAligned ? h.bounds.RayEntry(q.origin, q.direction, q.inverse, best.distance, distance)
                    : proxies_[slot].box.RayEntry(q.origin, q.direction, best.distance, distance);
  if (!entered) return;
  // Equal distances go to the older proxy, so the answer never depends on the walk.
  if (best.slot != kNone &&
      (distance > best.distance || (distance == best.distance && h.uid >= best.uid)))
    return;
  best = {distance, slot, h.uid};
}

void PhysicsWorld::AfterFixedStep() {
  if (triggers_.empty()) {
    overlapping_.clear();
    return;
  }
  Flush();
  std::unordered_set<uint64_t> now;
  Pairs fresh;
  for (const uint32_t trigger : triggers_)
    CollectOverlaps(trigger, now, fresh);
  overlapping_ = std::move(now);
  Dispatch(fresh);
}

void PhysicsWorld::CollectOverlaps(uint32_t trigger, std::unordered_set<uint64_t>& now,
                                   Pairs& fresh) const {
  const Hot& a = hot_[trigger];
  const Proxy& ap = proxies_[trigger];
  const GameObject& owner = ap.collider->gameObject();
  const auto test = [&](uint32_t slot) {
    const Hot& b = hot_[slot];
    const Proxy& bp = proxies_[slot];
    if (&bp.collider->gameObject() == &owner || !a.bounds.Overlaps(b.bounds)) return;
    if (!(a.axisAligned && b.axisAligned) && !ap.box.Overlaps(bp.box)) return;
    const uint64_t key = PairKey(a.uid, b.uid);
    // A box met in two cells, or two triggers finding each other: the pair counts once.
    if (!now.insert(key).second) return;
    if (!overlapping_.contains(key)) fresh.emplace_back(trigger, slot);
  };
  for (const uint32_t slot : aside_)
    test(slot);
  if (ap.aside) {
    for (uint32_t slot = 0; slot < hot_.size(); ++slot) {
      if (hot_[slot].live && !proxies_[slot].aside) test(slot);
    }
    return;
  }
  for (int x = ap.cells.x0; x <= ap.cells.x1; ++x) {
    for (int y = ap.cells.y0; y <= ap.cells.y1; ++y)
      grid_.ForEach(x, y, test);
  }
}

void PhysicsWorld::Dispatch(const Pairs& fresh) {
  // The handlers may switch colliders off or destroy them: hold them by reference.
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> pairs;
  pairs.reserve(fresh.size());
  for (const auto& [a, b] : fresh)
    pairs.emplace_back(proxies_[a].collider, proxies_[b].collider);
  ObjectStore& objects = Engine::Current().objects();
  const auto bothIn = [](const Ref<Collider>& a, const Ref<Collider>& b) {
    return a && b && a->proxy_ != Collider::kNoProxy && b->proxy_ != Collider::kNoProxy;
  };
  for (const auto& [trigger, other] : pairs) {
    if (bothIn(trigger, other)) objects.SendTriggerEnter(trigger->gameObject(), *other);
    if (bothIn(trigger, other)) objects.SendTriggerEnter(other->gameObject(), *trigger);
  }
}

void PhysicsWorld::OnTransformChanged(Transform& transform) {
  const auto it = watched_.find(&transform);
  if (it == watched_.end()) {
    // Its colliders have left; stop listening while the transform is still there to tell.
    transform.RemoveListener(this);
    return;
  }
  for (const uint32_t slot : it->second)
    MarkDirty(slot);
}

void PhysicsWorld::Add(Collider& collider) {
  uint32_t slot;
  if (free_.empty()) {
    slot = static_cast<uint32_t>(proxies_.size());
    proxies_.emplace_back();
    hot_.emplace_back();
  } else {
    slot = free_.back();
    free_.pop_back();
  }
  Proxy& p = proxies_[slot];
  p = Proxy{};
  p.collider = &collider;
  p.transform = &collider.transform();
  Hot& h = hot_[slot];
  h = Hot{};
  h.uid = ++nextUid_;
  h.layer = static_cast<uint8_t>(collider.gameObject().layer());
  h.live = true;
  collider.proxy_ = slot;
  watched_[p.transform].push_back(slot);
  collider.transform().AddListener(this);
  if (collider.isTrigger()) triggers_.push_back(slot);
  Measure(slot);
  Place(slot);
}

void PhysicsWorld::Remove(Collider& collider) {
  const uint32_t slot = collider.proxy_;
  Proxy& p = proxies_[slot];
  Unplace(slot);
  // The transform may already be gone (objects freed without hooks): it is used as a key only.
  const auto it = watched_.find(p.transform);
  if (it != watched_.end()) {
    std::erase(it->second, slot);
    if (it->second.empty()) watched_.erase(it);
  }
  std::erase(triggers_, slot);
  p = Proxy{};
  hot_[slot].live = false;
  free_.push_back(slot);
  collider.proxy_ = Collider::kNoProxy;
}

void PhysicsWorld::ShapeChanged(Collider& collider) {
  MarkDirty(collider.proxy_);
}

void PhysicsWorld::TriggerChanged(Collider& collider) {
  if (collider.isTrigger()) {
    triggers_.push_back(collider.proxy_);
  } else {
    std::erase(triggers_, collider.proxy_);
  }
}

void PhysicsWorld::LayerChanged(Collider& collider) {
  hot_[collider.proxy_].layer = static_cast<uint8_t>(collider.gameObject().layer());
}

void PhysicsWorld::MarkDirty(uint32_t slot) {
  Proxy& p = proxies_[slot];
  if (p.dirty) return;
  p.dirty = true;
  dirty_.push_back(slot);
}

void PhysicsWorld::Flush() {
  for (const uint32_t slot : dirty_) {
    Proxy& p = proxies_[slot];
    // Proxies removed since (and slots used again) are skipped or already fresh.
    if (p.collider == nullptr || !p.dirty) continue;
    p.dirty = false;
    Refresh(slot);
  }
  dirty_.clear();
}

void PhysicsWorld::Measure(uint32_t slot) {
  Proxy& p = proxies_[slot];
  Hot& h = hot_[slot];
  p.box = p.collider->WorldBox();
  h.bounds = p.box.WorldBounds();
  h.axisAligned = p.box.IsAxisAligned();
}

void PhysicsWorld::Refresh(uint32_t slot) {
  Measure(slot);
  const Bounds& b = hot_[slot].bounds;
  const Proxy& p = proxies_[slot];
  if (!p.aside && b.IsFinite() && grid_.RangeOf(Padded(b)) == p.cells) {
    // Still over the same cells: only the box changed.
    Grow(b);
    return;
  }
  Unplace(slot);
  Place(slot);
}

void PhysicsWorld::Place(uint32_t slot) {
  Proxy& p = proxies_[slot];
  const Bounds& b = hot_[slot].bounds;
  if (b.IsFinite()) {
    const SpatialGrid::CellRange cells = grid_.RangeOf(Padded(b));
    if (cells.Count() <= kMaxCellsPerBox) {
      grid_.Insert(cells, slot);
      p.cells = cells;
      p.aside = false;
      if (gridCount_++ == 0) extent_ = b;
      Grow(b);
      return;
    }
  }
  p.cells = {};
  p.aside = true;
  aside_.push_back(slot);
}

void PhysicsWorld::Unplace(uint32_t slot) {
  Proxy& p = proxies_[slot];
  if (p.aside) {
    std::erase(aside_, slot);
  } else {
    grid_.Erase(p.cells, slot);
    --gridCount_;
  }
}

void PhysicsWorld::Grow(const Bounds& b) {
  extent_.min = glm::min(extent_.min, b.min);
  extent_.max = glm::max(extent_.max, b.max);
}

}  // namespace lm
