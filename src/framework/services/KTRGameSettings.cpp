#include "framework/services/KTRGameSettings.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Files.h"
#include "engine/core/JsonWriter.h"
#include "engine/core/NumberText.h"
#include "engine/object/ObjectStore.h"
#include "framework/services/Global.h"
#include "framework/services/KTRAudioTransmitter.h"
#include "framework/services/KTRMusicManager.h"

namespace lm {
namespace {

// A value of the wrong kind for its key: reading stops there.
struct WrongKind : std::runtime_error {
  using std::runtime_error::runtime_error;
};

double NumberFromText(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  const auto last = text.find_last_not_of(" \t\r\n");
  if (first == std::string::npos) throw WrongKind("empty number");
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  if (*begin == '+') ++begin;
  const std::optional<double> value =
      NumberText::ParseDouble({begin, static_cast<size_t>(end - begin)});
  if (!value) throw WrongKind("not a number: " + text);
  return *value;
}

// Numbers, texts holding a number, and true/false as 1/0. Infinities and "nan" are out of
// range: the file could not hold them again.
double ToDouble(const Json& v) {
  double d;
  if (v.is_number()) {
    d = v.get<double>();
  } else if (v.is_boolean()) {
    d = v.get<bool>() ? 1.0 : 0.0;
  } else if (v.is_string()) {
    d = NumberFromText(v.get<std::string>());
  } else {
    throw WrongKind("not a number");
  }
  if (!std::isfinite(d)) throw WrongKind("number out of range");
  return d;
}

float ToFloat(const Json& v) {
  const double d = ToDouble(v);
  if (std::abs(d) > std::numeric_limits<float>::max()) throw WrongKind("number out of range");
  return static_cast<float>(d);
}

// Whole numbers as they are; fractions rounded to the nearest integer, halves to the even one.
int32_t ToInt32(const Json& v) {
  if (v.is_number_integer()) {
    const int64_t i = v.get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) {
      throw WrongKind("integer out of range");
    }
    return static_cast<int32_t>(i);
  }
  const double d = std::nearbyint(ToDouble(v));
  if (!(d >= std::numeric_limits<int32_t>::min() && d <= std::numeric_limits<int32_t>::max())) {
    throw WrongKind("integer out of range");
  }
  return static_cast<int32_t>(d);
}

bool ToBool(const Json& v) {
  if (!v.is_boolean()) throw WrongKind("not a boolean");
  return v.get<bool>();
}

std::string ToText(const Json& v) {
  return v.is_string() ? v.get<std::string>() : v.dump();
}

std::string FirstLine(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::string line;
  std::getline(in, line);
  return line;
}

}  // namespace

std::string KTRGameSettings::SettingsFilePath() const {
  return Global::KTRPersistentDataPath + sSettingsPath;
}

void KTRGameSettings::LoadSettings() {
  std::filesystem::create_directories(Global::KTRPersistentDataPath);
  const std::string path = SettingsFilePath();
  if (!std::filesystem::exists(path)) SaveSettings();
  bool valid = false;
  try {
    const std::string line = FirstLine(path);
    if (!line.empty() && line.front() == '{') {
      if (const auto json = JsonReader::Parse(line); json && json->is_object()) {
        valid = true;
        ApplyKeys(*json);
      }
    }
  } catch (const std::exception&) {
    // A value of the wrong kind ends the reading; what was read stays, the file stays as it is.
  }
  if (!valid) SaveSettings();
  settingsLoaded = true;
}

void KTRGameSettings::Awake() {
  try {
    LoadSettings();
  } catch (const std::exception& e) {
    OnSaveFailed(e);
    settingsLoaded = true;
  }
}

bool KTRGameSettings::TrySaveSettings() {
  try {
    SaveSettings();
    return true;
  } catch (const std::exception& e) {
    OnSaveFailed(e);
    return false;
  }
}

void KTRGameSettings::OnSaveFailed(const std::exception& failure) {
  if (!saveFailed) {
    Debug::LogError(fmt::format("The settings can't be saved; changes last until the game ends: {}",
                                failure.what()));
  }
  saveFailed = true;
}

void KTRGameSettings::ApplyKeys(const Json& o) {
  const auto has = [&o](const char* key) { return o.contains(key); };
  if (has("volMusic")) volumeMusic = ToFloat(o["volMusic"]);
  if (has("volSFX")) volumeSFX = ToFloat(o["volSFX"]);
  if (has("customCursor")) isCustomCursor = ToBool(o["customCursor"]);
  if (has("regNotifs")) hasRegisteredNotifs = ToBool(o["regNotifs"]);
  if (has("langCode")) languageCode = ToText(o["langCode"]);
  if (has("recoverLoginPrompt")) showRecoverLoginPrompt = ToBool(o["recoverLoginPrompt"]);
  if (has("pTime")) playTime = ToDouble(o["pTime"]);
  if (has("rtCnt")) rateCount = ToInt32(o["rtCnt"]);
  if (has("pCnt")) profaneCount = ToInt32(o["pCnt"]);
}

std::string KTRGameSettings::SettingsLine() const {
  JsonWriter w;
  w.BeginObject();
  w.Key("volMusic").Float(volumeMusic);
  w.Key("volSFX").Float(volumeSFX);
  w.Key("customCursor").Bool(isCustomCursor);
  w.Key("regNotifs").Bool(hasRegisteredNotifs);
  w.Key("langCode").String(languageCode);
  w.Key("recoverLoginPrompt").Bool(showRecoverLoginPrompt);
  w.Key("pTime").Double(playTime);
  w.Key("rtCnt").Int(rateCount);
  w.Key("pCnt").Int(profaneCount);
  w.EndObject();
  return w.Take();
}

void KTRGameSettings::SaveSettings() {
  Files::ReplaceAtomically(SettingsFilePath(), SettingsLine() + "\n",
                           Global::KTRPersistentDataPath);
}

void KTRGameSettings::SetMusicVolume(float volume) {
  volumeMusic = volume;
  if (musicManager) musicManager->OnVolumeUpdate();
}

void KTRGameSettings::SetSFXVolume(float volume) {
  volumeSFX = volume;
  for (KTRAudioTransmitter* emitter : FindObjectsOfType<KTRAudioTransmitter>()) {
    emitter->OnVolumeUpdate();
  }
}

std::string KTRGameSettings::GetLanguageCode() const {
  if (!languageCode.empty()) return languageCode;
  switch (Application::systemLanguage()) {
    case SystemLanguage::Dutch:
      return "NL";
    case SystemLanguage::French:
      return "FR";
    case SystemLanguage::German:
      return "DE";
    case SystemLanguage::Italian:
      return "IT";
    case SystemLanguage::Russian:
      return "RU";
    case SystemLanguage::Spanish:
      return "ES";
    default:
      return "EN";
  }
}

}  // namespace lm
