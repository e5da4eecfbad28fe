#include "framework/ui/Dialog.h"

#include "engine/object/GameObject.h"
#include "framework/services/GameHost.h"
#include "framework/services/Global.h"

namespace lm {
namespace {

Ref<Dialog>* OpenDialogSlot() {
  return Global::gameCtrl ? &Global::gameCtrl->OpenDialog() : nullptr;
}

}  // namespace

void Dialog::OpenBasic() {
  if (contentParent) contentParent->SetActive(true);
  isOpen = true;
}

bool Dialog::CheckOpen() {
  Ref<Dialog>* slot = OpenDialogSlot();
  if (slot == nullptr) return true;
  if (Dialog* open = slot->Get()) {
    // A tie keeps the open dialog.
    if (open->dialogPriority >= dialogPriority) return false;
    open->CloseFromDialogWithPriority();
  }
  *slot = this;
  return true;
}

void Dialog::CloseFromDialogWithPriority() {
  if (closeMethodName.empty()) {
    CloseFromSendMessage();
  } else {
    SendMessage(gameObject(), closeMethodName, {}, Receiver::Required);
  }
}

void Dialog::CloseFromSendMessage() {
  isOpen = false;
  OnDialogClose();
  if (contentParent) contentParent->SetActive(false);
}

void Dialog::OnDialogClose() {
  if (Ref<Dialog>* slot = OpenDialogSlot()) *slot = nullptr;
}

}  // namespace lm
