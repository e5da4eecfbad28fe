#include "framework/ui/AlertManager.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "framework/ui/InputManager.h"

namespace lm {

void AlertManager::ShowAlert(const std::string& title, const std::string& message) {
  Debug::Log(fmt::format("Alert: {}: {}", title, message));
  queue_.emplace_back(title, message);
  if (!panel_) ShowNext();
}

void AlertManager::ShowNext() {
  if (queue_.empty() || !panelTemplate) return;
  const auto [title, message] = std::move(queue_.front());
  queue_.pop_front();
  AlertPanel* panel = Instantiate(*panelTemplate, kPlace, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  panel->textTitle->text = title;
  panel->textMessage->text = message;
  panel->btnOk->callFunctionOn = &gameObject();
  panel->btnOk->function = "OnBtnAlertOk";
  panel_ = panel;
  // The panel holds the screen: the scene's dispatcher, or one of its own, gives it the pointer.
  if (FindObjectOfType<InputManager>() == nullptr) panel->gameObject().AddComponent<InputManager>();
}

void AlertManager::OnBtnAlertOk() {
  // Out of the way at once: it holds the screen no longer, though it goes at the frame's end.
  if (panel_) panel_->gameObject().SetActive(false);
  Close();
  ShowNext();
}

void AlertManager::Close() {
  if (!panel_) return;
  Destroy(&panel_->gameObject());
  panel_ = nullptr;
}

void AlertManager::OnDestroy() {
  queue_.clear();
  Close();
}

}  // namespace lm
