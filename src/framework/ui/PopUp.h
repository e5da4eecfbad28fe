#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Animator.h"
#include "engine/routines/Routine.h"
#include "engine/text/TextLabel.h"
#include "framework/ui/DialogBgCreator.h"

namespace lm {

// A small animated box with a text, sized to the text, that closes itself after a time or on
// request. Its animator needs states "Open" and "Close", and "Close" must move on to another
// state when its animation is over: the box goes away once it has left "Close".
class PopUp : public Component {
  LM_COMPONENT(PopUp, Component)

 public:
  int openHash = Animator::StringToHash("Open");
  int closeHash = Animator::StringToHash("Close");
  Ref<Animator> animCtrl;
  Ref<TextLabel> text;
  Ref<DialogBgCreator> bgCreator;
  // Space above and below the text, in world units.
  float borderMargin = 0.3f;
  bool isTimed = false;
  float openTime = 1.0f;
  // Destroy the object when closed; otherwise deactivate it.
  bool destroyOnClose = true;
  bool isClosing = false;

  // Shows `useText` and sizes the box to it; also reopens a box that is closing.
  virtual void Open(const std::string& useText);
  void Close();

 private:
  Routine CheckTimeClose();
  Routine CheckClosed();
};

}  // namespace lm
