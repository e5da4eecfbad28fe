#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "menus/TutorialHints.h"

namespace lm {

// Reports the tutorial's progress to the analytics: its start, each step as the player reaches
// it (the steps of its hints), and its completion at the win. It sits on the level manager's
// object, where the end piece's "OnLevelWin" arrives by name.
class TutorialProgress : public Component {
  LM_COMPONENT(TutorialProgress, Component)

 public:
  static constexpr const char* kLesson = "tutorial";

  Ref<TutorialHints> hints;

  static void DeclareMessages(MessageTable::Builder<TutorialProgress>& m) {
    m.Add("OnLevelWin", &TutorialProgress::OnLevelWin);
  }

  void OnLevelWin();

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  int reportedStep_ = -1;
  bool completed_ = false;
};

}  // namespace lm
