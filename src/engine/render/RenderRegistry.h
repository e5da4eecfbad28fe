#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/SpatialGrid.h"

namespace lm {

class Camera;
class Renderer;

// The cameras and renderers taking part in the scene (enabled on an active object: from just
// before their OnEnable to just after their OnDisable), so that a frame reaches them without
// walking the scene. The renderers' world areas are kept in a spatial grid; a renderer whose
// transform moved is marked and the next look-up measures it again, so that a camera finds
// what it may see at the cost of what is near it, however large the level is. The areas the
// cameras looked at in the last frame drawn tell which renderers a camera may see, so that work
// for the picture alone (an animation's frames) waits while nothing can see it.
class RenderRegistry {
 public:
  // A rectangle of the world's x-y plane.
  struct Area {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
  };

  // Cells of four units: a screen of a level spans a few dozen of them.
  static constexpr float kCellSize = 4.0f;
  // Renderers reaching into more cells than this are kept aside and met by every look-up.
  static constexpr int64_t kMaxCellsPerArea = 256;
  // How far outside the last frame's views a renderer still counts as one a camera may see:
  // what moves into view by the next frame is nearly always within it.
  static constexpr float kSeenMargin = kCellSize;

  RenderRegistry() = default;
  RenderRegistry(const RenderRegistry&) = delete;
  RenderRegistry& operator=(const RenderRegistry&) = delete;

  void Add(Camera& camera);
  void Remove(Camera& camera);  // nothing when it is not listed
  // Enabled cameras on active objects not being destroyed, by rising depth, then in the order
  // they were made.
  std::vector<Camera*> Cameras() const;

  void Add(Renderer& renderer);
  // `transformAlive` is false when the renderer is freed after its transform.
  void Remove(Renderer& renderer, bool transformAlive);
  void BoundsChanged(Renderer& renderer);
  // Appends each renderer whose world area may reach into `area` once, in no particular order:
  // those without a known area always, and all of them when `area` is none.
  void Collect(const std::optional<Area>& area, std::vector<Renderer*>& out);

  // A frame's drawing begins: the look-ups of the frame before become the views MayBeSeen goes by.
  void BeginFrame();
  // Whether a camera may show the renderer in the coming frame, as far as the last frame drawn
  // tells: true before any frame was drawn, for a renderer not taking part, and for one whose
  // area is not known or not measured yet.
  bool MayBeSeen(const Renderer& renderer) const;

 private:
  enum class Place : uint8_t { Nowhere, Grid, Aside, Unbounded };
  struct Entry {
    Renderer* renderer = nullptr;
    Area area;
    SpatialGrid::CellRange cells;
    Place place = Place::Nowhere;
    bool dirty = false;
    uint32_t seen = 0;  // the look-up that last returned it
  };

  void Measure(uint32_t slot);
  // Measures a renderer that is in the grid again, leaving its cells alone when they did not
  // change (an animation's frames of one size); false when it must be placed anew.
  bool MeasureInPlace(uint32_t slot);
  void Unplace(uint32_t slot);
  void MarkDirty(uint32_t slot);
  void Flush();

  std::vector<Camera*> cameras_;
  SpatialGrid grid_{kCellSize};
  std::vector<Entry> entries_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> dirty_;
  // Renderers met by every look-up (few: big backgrounds, texts and particles).
  std::vector<uint32_t> aside_;
  std::vector<uint32_t> unbounded_;
  size_t gridCount_ = 0;
  uint32_t lookUp_ = 0;
  // The areas looked up in this frame and in the frame before; none stands for everything.
  std::vector<std::optional<Area>> views_;
  std::vector<std::optional<Area>> lastViews_;
  bool framesDrawn_ = false;
};

}  // namespace lm
