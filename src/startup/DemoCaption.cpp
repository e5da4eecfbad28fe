#include "startup/DemoCaption.h"

#include "framework/services/Global.h"
#include "framework/services/KTRGameText.h"
#include "framework/services/KTRText.h"

namespace lm {

void DemoCaption::Update() {
  if (!Global::gameText || !Global::gameText->textLoaded) return;
  if (auto* text = GetComponent<KTRText>()) {
    text->gameText = Global::gameText;
    text->setText(textId);
  }
  SetEnabled(false);
}

}  // namespace lm
