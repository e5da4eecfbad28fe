#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lm {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

enum class SystemLanguage {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  Unknown
};

// The language of an ISO 639-1 code such as "de" or "pt_BR" (case-insensitive); Unknown if none.
SystemLanguage LanguageFromCode(std::string_view code);

// What the app knows about where and how it runs.
class Application {
 public:
  // The app's data folder, without a trailing separator; it exists.
  static const std::string& persistentDataPath();
  static RuntimePlatform platform();
  static bool isMobilePlatform();
  // Whether the app may end itself: a page can't, leaving it is the browser's.
  static bool canQuit();
  static SystemLanguage systemLanguage();
  static int targetFrameRate();  // -1: the display's rate
  static void SetTargetFrameRate(int fps);
  // Opens the address in the platform's browser; headless, logs it (see LoggableAddress).
  static void OpenURL(std::string_view url);
  static void Quit();
  // A file that ships with the game (fonts/, assets/), by its path relative to the binary's
  // folder, or to the folder above it (where benchmarks run); empty when neither has it.
  static std::string FindBundledFile(std::string_view relativePath);
};

class SystemInfo {
 public:
  // The same on every run on this device (and for this data folder when the device has no id).
  static const std::string& deviceUniqueIdentifier();
  static const std::string& deviceModel();
  static const std::string& operatingSystem();
};

class Screen {
 public:
  static int width();
  static int height();
};

// Application settings of one engine run.
struct AppState {
  std::string dataPath;
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  bool mobile = false;
  bool canQuit = true;
  SystemLanguage language = SystemLanguage::English;
  int targetFrameRate = -1;
  int screenWidth = 1280;
  int screenHeight = 720;
  bool quitRequested = false;
  std::string deviceId;
  std::string deviceModel;
  std::string operatingSystem;
  // Set by the back end; the headless one only logs the address.
  std::function<void(std::string_view)> urlOpener;
};

// The address as it may reach the log: without its query, its fragment and any user name or
// password, which can carry tokens.
std::string LoggableAddress(std::string_view url);

// Resolves the data folder: `requested` when given, else the platform's per-user folder of that
// company and game. Creates it; when it cannot be created, logs an error and returns the path
// all the same. Throws std::runtime_error only when the platform has no such folder.
std::string ResolveDataPath(const std::string& requested, const std::string& companyName,
                            const std::string& gameName);
SystemLanguage DetectDeviceLanguage();
// A stable identifier: derived from the machine's id, else made once and kept in `dataPath`.
std::string DeviceIdentifier(const std::string& dataPath);

}  // namespace lm
