#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "framework/ui/PopUp.h"

namespace lm {

// Tells the player, once in each visit of the editor, that the level's changes can't be saved
// on this device right now; the editor's saves and a kept thumbnail report their failures here.
class LevelSaveNotice : public Component {
  LM_COMPONENT(LevelSaveNotice, Component)

 public:
  // Says that the level's changes can't be saved; closes by itself.
  Ref<PopUp> popUpNotSaved;

  // A save of the level failed: the pieces stay as they are, and every later change saves the
  // whole level again.
  void OnLevelNotSaved();

 private:
  bool isNotSavedTold = false;
};

}  // namespace lm
