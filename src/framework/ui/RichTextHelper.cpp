#include "framework/ui/RichTextHelper.h"

#include "framework/services/Global.h"
#include "framework/services/KTRGameText.h"

namespace lm {

void RichTextHelper::Start() {
  StartCoroutine(SetText(), "SetText");
}

Routine RichTextHelper::SetText() {
  while (!text || !Global::gameText)
    co_await NextFrame();
  text->text = Global::gameText->getText(textString);
}

}  // namespace lm
