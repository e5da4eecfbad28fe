#include "engine/render/RenderRegistry.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/Bounds.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace lm {
namespace {

bool Overlap(const RenderRegistry::Area& a, const RenderRegistry::Area& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

bool Finite(const RenderRegistry::Area& a) {
  return std::isfinite(a.min.x) && std::isfinite(a.min.y) && std::isfinite(a.max.x) &&
         std::isfinite(a.max.y);
}

Bounds AsBounds(const RenderRegistry::Area& a) {
  return {{a.min, 0.0f}, {a.max, 0.0f}};
}

// The world rectangle around the four corners, as the object's matrix places them.
RenderRegistry::Area WorldArea(const Renderer& renderer, const Renderer::Area& local) {
  const glm::mat4 m = renderer.transform().localToWorldMatrix();
  RenderRegistry::Area world{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
  for (const glm::vec2 corner : {local.min, local.max, glm::vec2(local.min.x, local.max.y),
                                 glm::vec2(local.max.x, local.min.y)}) {
    const glm::vec2 p(m * glm::vec4(corner, 0.0f, 1.0f));
    world.min = glm::min(world.min, p);
    world.max = glm::max(world.max, p);
  }
  return world;
}

}  // namespace

void RenderRegistry::Add(Camera& camera) {
  cameras_.push_back(&camera);
}

void RenderRegistry::Remove(Camera& camera) {
  std::erase(cameras_, &camera);
}

std::vector<Camera*> RenderRegistry::Cameras() const {
  std::vector<Camera*> cameras;
  for (Camera* c : cameras_) {
    const GameObject& o = c->gameObject();
    if (c->enabled() && o.activeInHierarchy() && !o.IsDestroyRequested()) cameras.push_back(c);
  }
  const auto key = [](const Camera* c) {
    return std::make_tuple(c->depth, c->gameObject().creationOrder(), c->creationOrder());
  };
  std::sort(cameras.begin(), cameras.end(),
            [&](const Camera* a, const Camera* b) { return key(a) < key(b); });
  return cameras;
}

void RenderRegistry::Add(Renderer& renderer) {
  uint32_t slot;
  if (free_.empty()) {
    slot = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back();
  } else {
    slot = free_.back();
    free_.pop_back();
  }
  Entry& e = entries_[slot];
  e = Entry{};
  e.renderer = &renderer;
  renderer.registrySlot_ = slot;
  renderer.transform().AddListener(&renderer);
  Measure(slot);
}

void RenderRegistry::Remove(Renderer& renderer, bool transformAlive) {
  const uint32_t slot = renderer.registrySlot_;
  Unplace(slot);
  if (transformAlive) renderer.transform().RemoveListener(&renderer);
  entries_[slot] = Entry{};
  free_.push_back(slot);
  renderer.registrySlot_ = Renderer::kNotRegistered;
}

void RenderRegistry::BoundsChanged(Renderer& renderer) {
  MarkDirty(renderer.registrySlot_);
}

void RenderRegistry::MarkDirty(uint32_t slot) {
  Entry& e = entries_[slot];
  if (e.dirty) return;
  e.dirty = true;
  dirty_.push_back(slot);
}

void RenderRegistry::Flush() {
  for (const uint32_t slot : dirty_) {
    Entry& e = entries_[slot];
    // Entries removed since (and slots used again) are skipped or already fresh.
    if (e.renderer == nullptr || !e.dirty) continue;
    e.dirty = false;
    if (MeasureInPlace(slot)) continue;
    Unplace(slot);
    Measure(slot);
  }
  dirty_.clear();
}

bool RenderRegistry::MeasureInPlace(uint32_t slot) {
  Entry& e = entries_[slot];
  if (e.place != Place::Grid) return false;
  const std::optional<Renderer::Area> local = e.renderer->LocalArea();
  if (!local || !(local->max.x > local->min.x) || !(local->max.y > local->min.y)) return false;
  const Area world = WorldArea(*e.renderer, *local);
  if (!Finite(world)) return false;
  const SpatialGrid::CellRange cells = grid_.RangeOf(AsBounds(world));
  if (!(cells == e.cells)) return false;
  e.area = world;
  return true;
}

void RenderRegistry::Measure(uint32_t slot) {
  Entry& e = entries_[slot];
  const std::optional<Renderer::Area> local = e.renderer->LocalArea();
  if (!local) {
    e.place = Place::Unbounded;
    unbounded_.push_back(slot);
    return;
  }
  if (!(local->max.x > local->min.x) || !(local->max.y > local->min.y)) {
    e.place = Place::Nowhere;  // nothing to draw until the area changes
    return;
  }
  const Area world = WorldArea(*e.renderer, *local);
  e.area = world;
  if (Finite(world)) {
    e.cells = grid_.RangeOf(AsBounds(world));
    if (e.cells.Count() <= kMaxCellsPerArea) {
      grid_.Insert(e.cells, slot);
      ++gridCount_;
      e.place = Place::Grid;
      return;
    }
  }
  e.place = Place::Aside;
  aside_.push_back(slot);
}

void RenderRegistry::Unplace(uint32_t slot) {
  Entry& e = entries_[slot];
  switch (e.place) {
    case Place::Grid:
      grid_.Erase(e.cells, slot);
      --gridCount_;
      break;
    case Place::Aside:
      std::erase(aside_, slot);
      break;
    case Place::Unbounded:
      std::erase(unbounded_, slot);
      break;
    case Place::Nowhere:
      break;
  }
  e.place = Place::Nowhere;
}

void RenderRegistry::BeginFrame() {
  if (!views_.empty()) framesDrawn_ = true;
  std::swap(lastViews_, views_);
  views_.clear();
}

bool RenderRegistry::MayBeSeen(const Renderer& renderer) const {
  if (!framesDrawn_ || renderer.registrySlot_ == Renderer::kNotRegistered) return true;
  const Entry& e = entries_[renderer.registrySlot_];
  if (e.dirty || e.place == Place::Unbounded || e.place == Place::Nowhere) return true;
  const Area near{e.area.min - kSeenMargin, e.area.max + kSeenMargin};
  return std::any_of(lastViews_.begin(), lastViews_.end(), [&](const std::optional<Area>& view) {
    return !view || Overlap(near, *view);
  });
}

void RenderRegistry::Collect(const std::optional<Area>& area, std::vector<Renderer*>& out) {
  Flush();
  ++lookUp_;
  views_.push_back(area);
  const auto take = [&](uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.seen == lookUp_ || (area && !Overlap(e.area, *area))) return;
    e.seen = lookUp_;
    out.push_back(e.renderer);
  };
  const bool walkCells = area && Finite(*area) &&
                         grid_.RangeOf(AsBounds(*area)).Count() < static_cast<int64_t>(gridCount_);
  if (walkCells) {
    const SpatialGrid::CellRange cells = grid_.RangeOf(AsBounds(*area));
    for (int x = cells.x0; x <= cells.x1; ++x) {
      for (int y = cells.y0; y <= cells.y1; ++y)
        grid_.ForEach(x, y, take);
    }
  } else {
    // A view this large meets fewer renderers one by one than cells.
    for (uint32_t slot = 0; slot < entries_.size(); ++slot) {
      if (entries_[slot].place == Place::Grid) take(slot);
    }
  }
  for (const uint32_t slot : aside_)
    take(slot);
  for (const uint32_t slot : unbounded_) {
    Entry& e = entries_[slot];
    e.seen = lookUp_;
    out.push_back(e.renderer);
  }
}

}  // namespace lm
