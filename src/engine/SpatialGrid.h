#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Bounds.h"

namespace lm {

// A uniform grid over the x-y plane, stored as a hash of the cells in use: each cell lists the
// ids of the boxes whose bounds reach into it. Looking a cell up costs the same however many
// boxes there are elsewhere.
class SpatialGrid {
 public:
  struct CellRange {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive; empty by default
    int64_t Count() const {
      return x1 < x0 || y1 < y0 ? 0 : int64_t{x1 - x0 + 1} * int64_t{y1 - y0 + 1};
    }
    friend bool operator==(const CellRange&, const CellRange&) = default;
  };

  explicit SpatialGrid(float cellSize) : cellSize_(cellSize) {}

  float cellSize() const { return cellSize_; }
  // The cell holding the coordinate, kept within a range that cannot overflow.
  int CellOf(float v) const;
  // The cells that a finite box reaches into.
  CellRange RangeOf(const Bounds& b) const;

  void Insert(const CellRange& range, uint32_t id);
  void Erase(const CellRange& range, uint32_t id);
  // The ids in one cell, or none.
  const std::vector<uint32_t>* Find(int x, int y) const {
    const auto it = cells_.find(Key(x, y));
    return it == cells_.end() ? nullptr : &it->second;
  }

 private:
  static uint64_t Key(int x, int y) {
    return (uint64_t{static_cast<uint32_t>(x)} << 32) | uint64_t{static_cast<uint32_t>(y)};
  }

  float cellSize_;
  std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
};

}  // namespace lm
