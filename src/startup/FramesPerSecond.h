#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/text/TextMesh.h"

namespace lm {

// Shows the frame rate in orange on the text mesh of its object, refreshed every fifth frame.
// It counts real frames, so it keeps counting while game time stands still.
class FramesPerSecond : public Component {
  LM_COMPONENT(FramesPerSecond, Component)

 protected:
  void Awake() override;
  void Update() override;

 private:
  Ref<TextMesh> textObj;
  int tick = 0;
};

}  // namespace lm
