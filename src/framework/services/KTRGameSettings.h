#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "engine/core/JsonReader.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace lm {

class KTRMusicManager;

// The player's preferences: volumes, the chosen language and a few counters, read from
// "settings.txt" in the data folder when the component is created and written back on request.
class KTRGameSettings : public Component {
  LM_COMPONENT(KTRGameSettings, Component)

 public:
  Ref<KTRMusicManager> musicManager;
  std::string sSettingsPath = "/settings.txt";
  bool settingsLoaded = false;
  float volumeMusic = 1.0f;
  float volumeSFX = 1.0f;
  bool isCustomCursor = true;
  bool hasRegisteredNotifs = false;
  std::string languageCode;
  bool showRecoverLoginPrompt = true;
  double playTime = 0.0;
  double sessionTime = 0.0;
  int32_t rateCount = 0;
  int32_t profaneCount = 0;
  // True from the first failed save on (a data folder that is read-only, full or no folder at
  // all): the game goes on with the values held, and the start-up controller tells the player.
  bool saveFailed = false;

  // Reads the file into the fields; a missing or unreadable file is (re)written with the values
  // held. A key of the wrong kind ends the reading there and leaves the file as it is. Failures
  // to make the folder or to write the file reach the caller.
  void LoadSettings();
  // Writes every field but sessionTime, replacing the file's whole content crash-safely.
  void SaveSettings();
  // SaveSettings for callers that go on whatever happens: a failure sets saveFailed and is
  // logged the first time only. False when nothing was written.
  bool TrySaveSettings();

  void SetMusicVolume(float volume);
  void SetSFXVolume(float volume);
  void SetHasRegisteredNotifs(bool state) { hasRegisteredNotifs = state; }
  void SetLanguageCode(const std::string& useCode) { languageCode = useCode; }
  void SetShowRecoverLoginPrompt(bool state) { showRecoverLoginPrompt = state; }
  void SetPlayTime(double useTime) { playTime = useTime; }
  void SetSessionTime(double useTime) { sessionTime = useTime; }
  void SetProfaneCount(int32_t newProfaneCount) { profaneCount = newProfaneCount; }
  void IncrementRateCount() { ++rateCount; }

  float GetMusicVolume() const { return volumeMusic; }
  float GetSFXVolume() const { return volumeSFX; }
  bool GetCustomCursor() const { return isCustomCursor; }
  bool GetHasRegisteredNotifs() const { return hasRegisteredNotifs; }
  bool GetShowRecoverLoginPrompt() const { return showRecoverLoginPrompt; }
  double GetPlayTime() const { return playTime; }
  double GetSessionTime() const { return sessionTime; }
  int32_t GetProfaneCount() const { return profaneCount; }
  bool GetCanRatePrompt() const { return rateCount <= 0; }
  // The stored code, or while none is stored the one of the device's language ("EN" for
  // languages without a table).
  std::string GetLanguageCode() const;

  std::string SettingsFilePath() const;
  // The file's one line (without its line break) for the values held now.
  std::string SettingsLine() const;

 protected:
  // Loads the file. A data folder that can't be written ends the loading with the values held
  // (the defaults) and saveFailed set, so that the game text, which waits for settingsLoaded,
  // still comes.
  void Awake() override;

 private:
  void OnSaveFailed(const std::exception& failure);
  // Stores the keys present, in file order; throws at the first value of the wrong kind.
  void ApplyKeys(const Json& object);
};

}  // namespace lm
