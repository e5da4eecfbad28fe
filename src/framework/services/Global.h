#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routines/Routine.h"
#include "levels/LevelData.h"

namespace lm {

class GameHost;
class KTRGameSettings;
class KTRGameText;
class KTRMusicManager;

// The process-wide registry: the data folder, the service slots, the mobile flag and the
// hand-off of the level that the level scene opens. The component sits in the loading scene;
// its state is all static.
class Global : public Component {
  LM_COMPONENT(Global, Component)

 public:
  // The start-up controller, which fills the slot when it wakes.
  static Ref<GameHost> gameCtrl;
  static Ref<KTRGameSettings> gameSettings;
  static Ref<KTRGameText> gameText;
  static Ref<KTRMusicManager> musicManager;
  static std::string KTRPersistentDataPath;
  static bool isMobilePlatform;
  static bool loadLvlAsPlay;
  static LevelData loadLvlData;
  static Ref<Global> instance;

  // Fills the settings, text and music slots with the loaded objects of their types (none when
  // there is none) and starts setting up the time-unit texts.
  static void GetObjects();
  // Everything as a new process has it: no services, no data folder, no level handed over, no
  // unit texts. The tests start each game from here.
  static void Reset();
  static std::string FormatTimeRemain(std::chrono::milliseconds tRemain);
  // The span as days, hours, minutes or seconds with the unit texts; the two largest units
  // that are above zero, smaller ones dropped (never rounded up).
  static std::string FormatTimeRemain(std::chrono::milliseconds tRemain, bool addOneSecond);

 protected:
  void Awake() override;

 private:
  friend class GlobalTestAccess;
  // Unit suffixes of FormatTimeRemain, none until the text tables are loaded.
  static std::optional<std::string> sDay;
  static std::optional<std::string> sHour;
  static std::optional<std::string> sMin;
  static std::optional<std::string> sSec;
  static Routine SetTimeTexts();
};

}  // namespace lm
