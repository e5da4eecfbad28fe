#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace lm {

class Dialog;

// The start-up controller as the layers below it know it: the component of the loading scene
// that lives across scene loads, holds the dialog that is open now and tells the main menu where
// to open. The registry's `gameCtrl` slot holds it; startup/GameCtrl implements it.
class GameHost : public Component {
  LM_ABSTRACT_COMPONENT(GameHost, Component)

 public:
  // The dialog that is open now, none when none is; the dialogs read and write it.
  virtual Ref<Dialog>& OpenDialog() = 0;
  // Whether the main menu that opens now starts on its title screen; asking clears it.
  virtual bool TakeMenuOpensOnTitle() = 0;
};

}  // namespace lm
