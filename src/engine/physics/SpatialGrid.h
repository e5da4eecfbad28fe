#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace lm {

struct Bounds;

// A uniform grid over the x-y plane, stored as an open-addressing hash of the cells in use: each
// cell lists the ids of the boxes whose bounds reach into it. Looking a cell up costs the same
// however many boxes there are elsewhere, and the first few ids of a cell sit in its own slot,
// so that a look-up usually touches one cache line.
class SpatialGrid {
 public:
  struct CellRange {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive; empty by default
    int64_t Count() const {
      return x1 < x0 || y1 < y0 ? 0 : int64_t{x1 - x0 + 1} * int64_t{y1 - y0 + 1};
    }
    friend bool operator==(const CellRange&, const CellRange&) = default;
  };

  explicit SpatialGrid(float cellSize);

  float cellSize() const { return cellSize_; }
  // The cell holding the coordinate, kept within a range that cannot overflow.
  int CellOf(float v) const;
  // The cells that a finite box reaches into.
  CellRange RangeOf(const Bounds& b) const;

  void Insert(const CellRange& range, uint32_t id);
  void Erase(const CellRange& range, uint32_t id);

  // Calls `f(id)` for each id in the cell.
  template <class F>
  void ForEach(int x, int y, F&& f) const {
    const uint64_t key = Key(x, y);
    const Slot* slot = Find(key);
    if (slot == nullptr) return;
    const uint32_t inlined = std::min(slot->count, kInline);
    for (uint32_t i = 0; i < inlined; ++i)
      f(slot->ids[i]);
    if (slot->count > kInline) {
      for (const uint32_t id : overflow_.at(key))
        f(id);
    }
  }

 private:
  static constexpr uint32_t kInline = 5;
  // No cell reaches this key: cell coordinates stay far inside the int range.
  static constexpr uint64_t kEmpty = 0x8000000080000000ull;
  struct alignas(32) Slot {
    uint64_t key = kEmpty;
    uint32_t count = 0;
    uint32_t ids[kInline] = {};
  };

  static uint64_t Key(int x, int y) {
    return (uint64_t{static_cast<uint32_t>(x)} << 32) | uint64_t{static_cast<uint32_t>(y)};
  }
  size_t Home(uint64_t key) const {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  const Slot* Find(uint64_t key) const {
    for (size_t i = Home(key);; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (s.key == key) return &s;
      if (s.key == kEmpty) return nullptr;
    }
  }
  Slot& FindOrAdd(uint64_t key);
  void Add(uint64_t key, uint32_t id);
  void Remove(uint64_t key, uint32_t id);
  void EraseSlot(size_t index);
  void Rehash(size_t capacity);

  float cellSize_;
  std::vector<Slot> slots_;
  size_t mask_ = 0;
  int shift_ = 64;
  size_t used_ = 0;
  std::unordered_map<uint64_t, std::vector<uint32_t>> overflow_;  // ids past the inline ones
};

}  // namespace lm
