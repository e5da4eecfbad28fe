#include "framework/ui/DialogScene.h"

#include "content/templates/DialogTemplates.h"
#include "engine/object/ObjectStore.h"
#include "framework/ui/KTRButton3D.h"
#include "levels/LevelInventoryManager.h"
#include "menus/DialogNameLevel.h"
#include "menus/DialogSettings.h"
#include "startup/GameCtrl.h"
#include "support/GameServicesUp.h"

namespace lm::test {
namespace {
// In front of the scene's widgets, which stand at z = 0.
constexpr glm::vec3 kDialogAt{0.0f, 0.0f, -2.0f};
}  // namespace

DialogScene::DialogScene() {
  test::StartGameServices(driver());
  style_.pixelsPerUnit = 72.0f;
  settingsTemplate_ = DialogTemplates::Settings(style_);
  nameLevelTemplate_ = DialogTemplates::NameLevel(style_);
}

DialogScene::~DialogScene() {
  LevelInventoryManager::levelsData.clear();
}

DialogSettings* DialogScene::OpenSettings(int priority) {
  auto* dialog = Instantiate(*settingsTemplate_, kDialogAt, glm::quat(1, 0, 0, 0));
  dialog->dialogPriority = priority;
  dialog->Open(camera_);
  return dialog;
}

DialogNameLevel* DialogScene::OpenNameLevel(std::vector<std::string>* names, int priority) {
  auto* dialog = Instantiate(*nameLevelTemplate_, kDialogAt, glm::quat(1, 0, 0, 0));
  dialog->dialogPriority = priority;
  dialog->Open(camera_, [names](const std::string& name) { names->push_back(name); });
  return dialog;
}

void DialogScene::Click(const KTRButton3D& button) {
  PressAt(World(button));
  ReleaseAt(World(button));
}

glm::vec2 DialogScene::World(const Component& c) const {
  const glm::vec3 p = c.transform().position();
  return {p.x, p.y};
}

void DialogScene::Type(const std::string& text) {
  engine().input().QueueText(text);
  Step();
}

}  // namespace lm::test
