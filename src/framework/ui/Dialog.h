#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace lm {

class GameObject;

// Base of the dialogs. At most one dialog is open at a time: the start-up controller's
// `openDialog` slot holds it, and a dialog opens only over one of strictly lower priority,
// which it pushes aside.
class Dialog : public Component {
  LM_COMPONENT(Dialog, Component)

 public:
  int dialogPriority = 0;
  // What closes this dialog when another pushes it aside, called by name on its own object;
  // empty: CloseFromSendMessage.
  std::string closeMethodName;
  // The visible content, switched on and off by OpenBasic and CloseFromSendMessage.
  Ref<GameObject> contentParent;
  bool isOpen = false;

  static void DeclareMessages(MessageTable::Builder<Dialog>& m) {
    m.Add("CloseFromSendMessage", &Dialog::CloseFromSendMessage);
  }

  // For dialogs that stay in the scene.
  void OpenBasic();
  // The priority rule; on true this dialog is the open one.
  bool CheckOpen();
  void CloseFromDialogWithPriority();
  void CloseFromSendMessage();
  // Empties the open-dialog slot, whatever it holds.
  void OnDialogClose();
};

}  // namespace lm
