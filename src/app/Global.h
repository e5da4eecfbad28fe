#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "levels/LevelData.h"

namespace lm {

class GameCtrl;
class KTRGameSettings;
class KTRGameText;
class KTRMusicManager;

// The process-wide registry: the data folder, the service slots, the mobile flag and the
// hand-off of the level that the level scene opens. The component sits in the loading scene;
// its state is all static.
class Global : public Component {
  LM_COMPONENT(Global, Component)

 public:
  static Ref<GameCtrl> gameCtrl;
  static Ref<KTRGameSettings> gameSettings;
  static Ref<KTRGameText> gameText;
  static Ref<KTRMusicManager> musicManager;
  static std::string KTRPersistentDataPath;
  static bool isMobilePlatform;
  static bool loadLvlAsPlay;
  static LevelData loadLvlData;
  static Ref<Global> instance;

 protected:
  void Awake() override;
};

}  // namespace lm
