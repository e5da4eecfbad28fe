#include "app/Global.h"

#include "engine/Application.h"

namespace lm {

Ref<GameCtrl> Global::gameCtrl;
Ref<KTRGameSettings> Global::gameSettings;
Ref<KTRGameText> Global::gameText;
Ref<KTRMusicManager> Global::musicManager;
std::string Global::KTRPersistentDataPath;
bool Global::isMobilePlatform = false;
bool Global::loadLvlAsPlay = true;
LevelData Global::loadLvlData;
Ref<Global> Global::instance;

void Global::Awake() {
  instance = this;
  KTRPersistentDataPath = Application::persistentDataPath();
}

}  // namespace lm
