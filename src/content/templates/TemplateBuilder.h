#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"

namespace lm {

class SpriteRenderer;
class TextLabel;
class Transform;

// The building steps that every template family and scene layout shares: parts on a layer,
// pictures from the art, labels in ink, game texts, and copies placed in a parent.
class TemplateBuilder {
 public:
  struct Style {
    float pixelsPerUnit = 100.0f;  // pictures are rasterised for this many pixels a unit
    int layer = 0;                 // of every object, so that one input camera sees them
    int sortingOrder = 0;          // the lowest drawn; parts above it count up from here
  };

  // A template root when there is no parent, else a part of the parent's tree, at `at`.
  static GameObject* Part(const char* name, Transform* parent, const Style& style,
                          glm::vec3 at = {});
  // The art of that name on `o`, drawn `above` sorting steps over the style's base; a
  // `drawnScale` below 1 rasterises it for an object drawn that much smaller.
  static SpriteRenderer* Picture(GameObject& o, std::string_view art, const Style& style, int above,
                                 float drawnScale = 1.0f);
  // How far a label may shrink to fit its box.
  static constexpr float kSmallestFontShare = 0.5f;

  // A centred label in ink on `o`, drawn `above` sorting steps over the style's base. With a
  // box it fits the box (see TextLabel's minFontSize).
  static TextLabel* Label(GameObject& o, const Style& style, int above, float fontSize,
                          glm::vec2 box);
  // Fills the label with the game text of `textId` once the text service is there.
  static void ShowGameText(TextLabel& label, std::string_view textId);

  // A copy of a template at `at` in its parent's frame.
  template <class T>
  static T* Place(const T& original, glm::vec2 at, Transform* parent = nullptr) {
    T* copy = Instantiate(original, parent);
    copy->transform().SetLocalPosition({at, 0.0f});
    return copy;
  }
  // Takes a template (or a part) into `parent`'s tree at `at`.
  template <class T>
  static T* Adopt(T* widget, Transform& parent, glm::vec2 at) {
    widget->transform().SetParent(&parent, false);
    widget->transform().SetLocalPosition({at, 0.0f});
    return widget;
  }
};

}  // namespace lm
