#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routines/Routine.h"

namespace lm {

class Dialog;
class GameObject;
class KTRAudioTransmitter;
class PopUp;

// The start-up controller of the loading scene: fills the registry, waits for the text tables,
// starts the music, holds the dialog that is open now, and tells the player when the settings
// can't be saved. It lives across scene loads.
class GameCtrl : public Component {
  LM_COMPONENT(GameCtrl, Component)

 public:
  Ref<KTRAudioTransmitter> audioJingle;
  // The dialog that is open now; read and written by the dialogs through the registry's
  // `openDialogSlot`, which points here while this controller lives.
  Ref<Dialog> openDialog;
  // The player learns once, in their language, that changes can't be saved: the first time a
  // save of the settings fails, a copy of this pop-up opens under `noticeParent` with the text
  // of `noticeTextId`. The parent (where the content puts a camera that shows the notice over
  // every scene) is active only while the notice is up.
  Ref<PopUp> noticePrefab;
  Ref<GameObject> noticeParent;
  std::string noticeTextId = "settingsNotSaved_Text";

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Routine StartUp();

  bool isSaveFailureTold = false;
  Ref<PopUp> notice;
};

}  // namespace lm
