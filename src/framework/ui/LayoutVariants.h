#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/text/TextLabel.h"
#include "framework/ui/DialogBgCreator.h"
#include "framework/ui/ScreenLayout.h"

namespace lm {

// Places a group of parts in the first of its arrangements that fits the room the screen has,
// as soon as it is made and whenever that room changes: a dialog stands its widgets side by side on
// a wide screen and stacks them on a narrow one. The room is the safe area of the scene's
// ScreenLayout, or else what the main camera shows. A `panel` (a nine-piece background) takes
// the size of the arrangement in use, and so does `panelCollider`; each of `labels` takes the
// box width the arrangement gives it, so that a text uses the room a wide panel has and keeps
// off the edges of a narrow one. With no arrangement that fits, the one that needs the least
// width is used, and `content` (the panel with its parts) shrinks until it fits the room, but
// not so far that the scene's buttons get smaller than a thumb.
class LayoutVariants : public Component {
  LM_COMPONENT(LayoutVariants, Component)

 public:
  struct Arrangement {
    glm::vec2 size{0.0f};            // the room it needs, in world units
    std::vector<glm::vec2> places;   // local positions, one per part
    std::vector<float> labelWidths;  // box widths, one per label
  };

  std::vector<Ref<Transform>> parts;
  std::vector<Ref<TextLabel>> labels;
  std::vector<Arrangement> arrangements;  // the one to use where it fits first
  Ref<DialogBgCreator> panel;
  Ref<BoxCollider> panelCollider;
  Ref<Transform> content;  // scaled down where even the arrangement in use is too big
  int current = -1;        // the arrangement in use
  float scale = 1.0f;      // the scale `content` has

  // Picks and applies the arrangement for the room there is now.
  void Arrange();

 protected:
  void Awake() override;
  void Update() override;

 private:
  glm::vec2 Room() const;
  int Choose(glm::vec2 room) const;
  float ScaleFor(glm::vec2 room, glm::vec2 size) const;
  void Apply(int index, glm::vec2 room);

  Ref<ScreenLayout> layout_;
  glm::vec2 room_{0.0f};  // the room the arrangement was picked for
};

}  // namespace lm
