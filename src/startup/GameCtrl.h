#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routines/Routine.h"

namespace lm {

class Dialog;
class KTRAudioTransmitter;

// The start-up controller of the loading scene: fills the registry, waits for the text tables,
// starts the music, and holds the dialog that is open now. It lives across scene loads.
class GameCtrl : public Component {
  LM_COMPONENT(GameCtrl, Component)

 public:
  Ref<KTRAudioTransmitter> audioJingle;
  // The dialog that is open now; read and written by the dialogs through the registry's
  // `openDialogSlot`, which points here while this controller lives.
  Ref<Dialog> openDialog;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine StartUp();
};

}  // namespace lm
