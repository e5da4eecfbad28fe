#include "framework/ui/AlertManager.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"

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
  input_ = FindObjectOfType<InputManager>();
  if (input_) {
    input_->AddInputCamera(panel->camera.Get());
  } else {
    input_ = panel->gameObject().AddComponent<InputManager>();
    input_->inputCameras = {panel->camera};
  }
}

void AlertManager::OnBtnAlertOk() {
  Close();
  ShowNext();
}

void AlertManager::Close() {
  if (!panel_) return;
  if (input_) input_->RemoveInputCamera(panel_->camera.Get());
  Destroy(&panel_->gameObject());
  panel_ = nullptr;
  input_ = nullptr;
}

void AlertManager::OnDestroy() {
  queue_.clear();
  Close();
}

}  // namespace lm
