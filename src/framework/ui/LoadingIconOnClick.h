#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "framework/ui/LoadingIcon.h"

namespace lm {

// Shows a spinner and sets it turning when a button that forwards its releases to this object
// ("OnInputUp", the button's default `inputUpEvent`) is released on itself. The settings
// dialog shows its spinner this way while the personal-data page is fetched; the dialog hides
// it again when the answer comes.
class LoadingIconOnClick : public Component {
  LM_COMPONENT(LoadingIconOnClick, Component)

 public:
  Ref<LoadingIcon> loadingIcon;

  static void DeclareMessages(MessageTable::Builder<LoadingIconOnClick>& m) {
    m.Add("OnInputUp", &LoadingIconOnClick::OnInputUp);
  }

  void OnInputUp(bool didHit);
};

}  // namespace lm
