#include "engine/SpatialGrid.h"

#include <algorithm>
#include <cmath>

namespace lm {
namespace {
constexpr float kCellLimit = 1 << 29;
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
      cells_[Key(x, y)].push_back(id);
  }
}

void SpatialGrid::Erase(const CellRange& range, uint32_t id) {
  for (int x = range.x0; x <= range.x1; ++x) {
    for (int y = range.y0; y <= range.y1; ++y) {
      const auto it = cells_.find(Key(x, y));
      if (it == cells_.end()) continue;
      std::vector<uint32_t>& ids = it->second;
      const auto pos = std::find(ids.begin(), ids.end(), id);
      if (pos == ids.end()) continue;
      *pos = ids.back();
      ids.pop_back();
      if (ids.empty()) cells_.erase(it);
    }
  }
}

}  // namespace lm
