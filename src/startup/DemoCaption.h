#pragma once

#include <string>

#include "engine/object/Component.h"

namespace lm {

// The demo's translated caption: shows its text id on the KTRText of its object once the text
// tables are loaded (the loading scene starts before they are).
class DemoCaption : public Component {
  LM_COMPONENT(DemoCaption, Component)

 public:
  std::string textId;

 protected:
  void Update() override;
};

}  // namespace lm
