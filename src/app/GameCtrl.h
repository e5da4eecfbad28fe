#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace lm {

class Dialog;
class KTRAudioTransmitter;

// The start-up controller of the loading scene: fills the registry, waits for the text tables,
// starts the music, and holds the dialog that is open now. It lives across scene loads.
class GameCtrl : public Component {
  LM_COMPONENT(GameCtrl, Component)

 public:
  Ref<KTRAudioTransmitter> audioJingle;
  // The dialog that is open now; read and written by the dialogs.
  Ref<Dialog> openDialog;

 protected:
  void Awake() override;
  void Start() override;

 private:
  Routine StartUp();
};

}  // namespace lm
