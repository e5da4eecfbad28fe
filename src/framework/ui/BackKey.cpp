#include "framework/ui/BackKey.h"

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Messages.h"
#include "framework/ui/ModalPanel.h"

namespace lm {

void BackKey::Update() {
  if (!Input::GetKeyDown(KeyCode::Escape) || ModalPanel::Back()) return;
  if (screen) SendMessage(*screen, "OnBack", {}, Receiver::Required);
}

}  // namespace lm
