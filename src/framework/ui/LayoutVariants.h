#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "framework/ui/DialogBgCreator.h"
#include "framework/ui/ScreenLayout.h"

namespace lm {

// Places a group of parts in the first of its arrangements that fits the room the screen has,
// as soon as it is made and whenever that room changes: a dialog stands its widgets side by side on
// a wide screen and stacks them on a narrow one. The room is the safe area of the scene's
// ScreenLayout, or else what the main camera shows. A `panel` (a nine-piece background) takes
// the size of the arrangement in use, and so does `panelCollider`. With no arrangement that
// fits, the one that needs the least width is used.
class LayoutVariants : public Component {
  LM_COMPONENT(LayoutVariants, Component)

 public:
  struct Arrangement {
    glm::vec2 size{0.0f};           // the room it needs, in world units
    std::vector<glm::vec2> places;  // local positions, one per part
  };

  std::vector<Ref<Transform>> parts;
  std::vector<Arrangement> arrangements;  // the one to use where it fits first
  Ref<DialogBgCreator> panel;
  Ref<BoxCollider> panelCollider;
  int current = -1;  // the arrangement in use

  // Picks and applies the arrangement for the room there is now.
  void Arrange();

 protected:
  void Awake() override;
  void Update() override;

 private:
  glm::vec2 Room() const;
  int Choose(glm::vec2 room) const;
  void Apply(int index);

  Ref<ScreenLayout> layout_;
};

}  // namespace lm
