#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/text/TextLabel.h"

namespace lm {

// Fills a rich text label with a game text as soon as the text service is there: before the
// first frame when it already is.
class RichTextHelper : public Component {
  LM_COMPONENT(RichTextHelper, Component)

 public:
  Ref<TextLabel> text;
  std::string textString;  // "getTextFromID->" and a text id, or plain text

 protected:
  void Start() override;

 private:
  Routine SetText();
};

}  // namespace lm
