#include "engine/physics/SpatialGrid.h"

#include <bit>
#include <cmath>

#include "engine/core/Bounds.h"

namespace lm {
namespace {
constexpr float kCellLimit = 1 << 29;
constexpr size_t kFirstCapacity = 64;
}  // namespace

SpatialGrid::SpatialGrid(float cellSize) : cellSize_(cellSize) {
  Rehash(kFirstCapacity);
}

int SpatialGrid::CellOf(float v) const {
  const float c = std::floor(v / cellSize_);
  return static_cast<int>(std::clamp(c, -kCellLimit, kCellLimit));
}

SpatialGrid::CellRange SpatialGrid::RangeOf(const Bounds& b) const {
  return {CellOf(b.min.x), CellOf(b.min.y), CellOf(b.max.x), CellOf(b.max.y)};
}

void SpatialGrid::Insert(const CellRange& range, uint32_t id) {
  for (int x = range.x0; x <= range.x1; ++x) {
    for (int y = range.y0; y <= range.y1; ++y)
      Add(Key(x, y), id);
  }
}

void SpatialGrid::Erase(const CellRange& range, uint32_t id) {
  for (int x = range.x0; x <= range.x1; ++x) {
    for (int y = range.y0; y <= range.y1; ++y)
      Remove(Key(x, y), id);
  }
}

SpatialGrid::Slot& SpatialGrid::FindOrAdd(uint64_t key) {
  // At most half full, so that probe runs stay short.
  if ((used_ + 1) * 2 > slots_.size()) Rehash(slots_.size() * 2);
  size_t i = Home(key);
  while (slots_[i].key != key && slots_[i].key != kEmpty)
    i = (i + 1) & mask_;
  if (slots_[i].key == kEmpty) {
    slots_[i].key = key;
    slots_[i].count = 0;
    ++used_;
  }
  return slots_[i];
}

void SpatialGrid::Add(uint64_t key, uint32_t id) {
  Slot& s = FindOrAdd(key);
  if (s.count < kInline) {
    s.ids[s.count] = id;
  } else {
    overflow_[key].push_back(id);
  }
  ++s.count;
}

void SpatialGrid::Remove(uint64_t key, uint32_t id) {
  size_t index = Home(key);
  while (slots_[index].key != key) {
    if (slots_[index].key == kEmpty) return;
    index = (index + 1) & mask_;
  }
  Slot& s = slots_[index];
  // Move the cell's last id into the place of the one that goes.
  const auto spill = s.count > kInline ? overflow_.find(key) : overflow_.end();
  uint32_t* place = std::find(s.ids, s.ids + std::min(s.count, kInline), id);
  if (place == s.ids + std::min(s.count, kInline)) {
    if (spill == overflow_.end()) return;
    const auto it = std::find(spill->second.begin(), spill->second.end(), id);
    if (it == spill->second.end()) return;
    place = &*it;
  }
  if (spill != overflow_.end()) {
    *place = spill->second.back();
    spill->second.pop_back();
    if (spill->second.empty()) overflow_.erase(spill);
  } else {
    *place = s.ids[s.count - 1];
  }
  if (--s.count == 0) EraseSlot(index);
}

void SpatialGrid::EraseSlot(size_t index) {
  // Backward-shift deletion: later slots of the same probe run move up, so that no run is cut.
  size_t hole = index;
  size_t next = index;
  for (;;) {
    next = (next + 1) & mask_;
    if (slots_[next].key == kEmpty) break;
    const size_t home = Home(slots_[next].key);
    const bool stays = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
    if (stays) continue;
    slots_[hole] = slots_[next];
    hole = next;
  }
  slots_[hole] = Slot{};
  --used_;
}

void SpatialGrid::Rehash(size_t capacity) {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(capacity, Slot{});
  mask_ = capacity - 1;
  shift_ = 64 - std::countr_zero(capacity);
  for (const Slot& s : old) {
    if (s.key == kEmpty) continue;
    size_t i = Home(s.key);
    while (slots_[i].key != kEmpty)
      i = (i + 1) & mask_;
    slots_[i] = s;
  }
}

}  // namespace lm
