#pragma once

#include <deque>
#include <string>
#include <utility>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "framework/ui/AlertPanel.h"

namespace lm {

// Tells the player something: an in-game panel over whatever scene shows, with a title, a
// message and an OK button in the player's language. ShowAlert returns at once; an alert that
// arrives while another shows waits for the OK of the ones before it. A shown panel holds the
// screen (ModalPanel): it takes every tap, through the scene's input dispatcher or one of its
// own when the scene has none, its backdrop dims the screen, and Back is its OK.
class AlertManager : public Component {
  LM_COMPONENT(AlertManager, Component)

 public:
  // Where panels are placed, away from every scene's content, on a layer of their own.
  static constexpr int kLayer = 30;
  static constexpr glm::vec3 kPlace{-1000.0f, -1000.0f, 0.0f};

  // The panel template (see AlertTemplates); without one, alerts are only logged.
  Ref<AlertPanel> panelTemplate;

  static void DeclareMessages(MessageTable::Builder<AlertManager>& m) {
    m.Add("OnBtnAlertOk", &AlertManager::OnBtnAlertOk);
  }

  void ShowAlert(const std::string& title, const std::string& message);
  void OnBtnAlertOk();

  AlertPanel* shown() const { return panel_.Get(); }
  size_t waiting() const { return queue_.size(); }

 protected:
  void OnDestroy() override;

 private:
  void ShowNext();
  void Close();

  std::deque<std::pair<std::string, std::string>> queue_;
  Ref<AlertPanel> panel_;
};

}  // namespace lm
