#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"

namespace lm {

struct Sprite;

// The game's art: one SVG file per sprite or animation frame in assets/art/, sized in world
// units by its view box (100 units = 1 world unit), rasterised at the resolution the screen
// needs and kept, so that each picture is made once per size.
class ArtLibrary {
 public:
  static constexpr float kViewBoxUnitsPerWorldUnit = 100.0f;

  // Screen pixels per world unit under an orthographic camera of that size.
  static float PixelsPerUnitFor(float cameraSize);

  // What stands in for a picture whose file is missing or broken (in a checkerboard with black).
  static constexpr Color32 kStandInColour{255, 0, 255, 255};

  // The sprite of assets/art/NAME.svg, named after the file; a stand-in (and an error line)
  // when the file is missing or broken.
  static std::shared_ptr<Sprite> Get(std::string_view name, float pixelsPerUnit,
                                     glm::vec2 pivot = {0.5f, 0.5f});
  // The frames of an animation: every assets/art/STEMnumber.svg ("pieces/deco_bush_sway_" gives
  // deco_bush_sway_0, _1, ...), in the folder's own order; the animation orders them by the
  // numbers in their names. None (and an error line) without a frame 0.
  static std::vector<std::shared_ptr<Sprite>> GetFrames(std::string_view stem, float pixelsPerUnit,
                                                        glm::vec2 pivot = {0.5f, 0.5f});
  // The same for an SVG file anywhere.
  static std::shared_ptr<Sprite> Load(const std::string& path, float pixelsPerUnit,
                                      glm::vec2 pivot = {0.5f, 0.5f});

 private:
  using Key = std::tuple<std::string, int, float, float>;
  // Orders keys part by part, each name read as a view, so that Get looks a name up without
  // copying it (a tuple of a view and one of a string don't compare in every standard library).
  struct KeyOrder {
    using is_transparent = void;
    using View = std::tuple<std::string_view, int, float, float>;
    static View AsView(const Key& k) {
      return {std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k)};
    }
    static const View& AsView(const View& v) { return v; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return AsView(a) < AsView(b);
    }
  };
  // By file path, and by art name for Get, so that art asked for again costs no look at the
  // file system.
  static std::map<Key, std::shared_ptr<Sprite>>& Cache();
  static std::map<Key, std::shared_ptr<Sprite>, KeyOrder>& ByName();
};

}  // namespace lm
