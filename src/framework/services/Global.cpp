#include "framework/services/Global.h"

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/object/ObjectStore.h"
#include "framework/services/KTRGameSettings.h"
#include "framework/services/KTRGameText.h"
#include "framework/services/KTRMusicManager.h"

namespace lm {

Ref<GameHost> Global::gameCtrl;
Ref<KTRGameSettings> Global::gameSettings;
Ref<KTRGameText> Global::gameText;
Ref<KTRMusicManager> Global::musicManager;
std::string Global::KTRPersistentDataPath;
bool Global::isMobilePlatform = false;
bool Global::loadLvlAsPlay = true;
LevelData Global::loadLvlData;
Ref<Global> Global::instance;
std::optional<std::string> Global::sDay;
std::optional<std::string> Global::sHour;
std::optional<std::string> Global::sMin;
std::optional<std::string> Global::sSec;

void Global::Awake() {
  instance = this;
  KTRPersistentDataPath = Application::persistentDataPath();
}

void Global::GetObjects() {
  gameSettings = FindObjectOfType<KTRGameSettings>();
  gameText = FindObjectOfType<KTRGameText>();
  musicManager = FindObjectOfType<KTRMusicManager>();
  if (instance) instance->StartCoroutine(SetTimeTexts(), "SetTimeTexts");
}

void Global::Reset() {
  gameCtrl = nullptr;
  gameSettings = nullptr;
  gameText = nullptr;
  musicManager = nullptr;
  KTRPersistentDataPath.clear();
  isMobilePlatform = false;
  loadLvlAsPlay = true;
  loadLvlData = {};
  instance = nullptr;
  sDay.reset();
  sHour.reset();
  sMin.reset();
  sSec.reset();
}

Routine Global::SetTimeTexts() {
  while (!gameText || !gameText->textLoaded)
    co_await NextFrame();
  const std::string prefix = gameText->getTextFromIDTag();
  sDay = gameText->getText(prefix + "dayCode_Text");
  sHour = gameText->getText(prefix + "hourCode_Text");
  sMin = gameText->getText(prefix + "minuteCode_Text");
  sSec = gameText->getText(prefix + "secondCode_Text");
}

std::string Global::FormatTimeRemain(std::chrono::milliseconds tRemain) {
  return FormatTimeRemain(tRemain, true);
}

std::string Global::FormatTimeRemain(std::chrono::milliseconds tRemain, bool addOneSecond) {
  using std::chrono::duration_cast;
  if (addOneSecond) tRemain += std::chrono::seconds(1);
  // Each part truncates towards zero, so all parts of a negative span are negative or zero.
  const long long ms = tRemain.count();
  const long long days = ms / 86'400'000;
  const long long hours = ms / 3'600'000 % 24;
  const long long minutes = ms / 60'000 % 60;
  const long long seconds = ms / 1000 % 60;
  const auto part = [](long long value, const std::optional<std::string>& unit) {
    return fmt::format("{}{}", value, unit.value_or(""));
  };
  if (days > 0) return hours > 0 ? part(days, sDay) + " " + part(hours, sHour) : part(days, sDay);
  if (hours > 0) {
    return minutes > 0 ? part(hours, sHour) + " " + part(minutes, sMin) : part(hours, sHour);
  }
  if (minutes > 0) {
    return seconds > 0 ? part(minutes, sMin) + " " + part(seconds, sSec) : part(minutes, sMin);
  }
  return part(seconds, sSec);
}

}  // namespace lm
