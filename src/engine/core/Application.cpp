#include "engine/core/Application.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Debug.h"

namespace lm {
namespace {

AppState& State() {
  return Engine::Current().app();
}

struct LanguageCode {
  std::string_view code;
  SystemLanguage language;
};

constexpr std::array<LanguageCode, 40> kLanguageCodes = {{
    {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},     {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},  {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},    {"cs", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish},     {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},    {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},  {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},    {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},  {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},    {"sh", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},     {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},    {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},  {"vi", SystemLanguage::Vietnamese},
}};

uint64_t Fnv1a(std::string_view text, uint64_t seed) {
  uint64_t h = seed;
  for (const unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string ReadFirstLine(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::string line;
  if (in) std::getline(in, line);
  return line;
}

}  // namespace

SystemLanguage LanguageFromCode(std::string_view code) {
  if (code.size() < 2) return SystemLanguage::Unknown;
  const std::string lower = {static_cast<char>(std::tolower(static_cast<unsigned char>(code[0]))),
                             static_cast<char>(std::tolower(static_cast<unsigned char>(code[1])))};
  if (code.size() > 2 && std::isalpha(static_cast<unsigned char>(code[2])))
    return SystemLanguage::Unknown;
  for (const auto& entry : kLanguageCodes) {
    if (entry.code == lower) return entry.language;
  }
  return SystemLanguage::Unknown;
}

std::string ResolveDataPath(const std::string& requested, const std::string& companyName,
                            const std::string& gameName) {
  std::string path = requested;
  if (path.empty()) {
    char* pref = SDL_GetPrefPath(companyName.c_str(), gameName.c_str());
    if (pref == nullptr) throw std::runtime_error(std::string("no data folder: ") + SDL_GetError());
    path = pref;
    SDL_free(pref);
  }
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
    path.pop_back();
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (!std::filesystem::is_directory(path)) {
    // The game still runs: what it would save fails where it is saved, and says so there.
    Debug::LogError(fmt::format("The data folder {} can't be made: {}", path,
                                ec ? ec.message() : "it is no folder"));
  }
  return path;
}

SystemLanguage DetectDeviceLanguage() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  SystemLanguage result = SystemLanguage::Unknown;
  if (locales != nullptr) {
    for (const SDL_Locale* l = locales; l->language != nullptr; ++l) {
      result = LanguageFromCode(l->language);
      if (result != SystemLanguage::Unknown) break;
    }
    SDL_free(locales);
  }
  return result;
}

std::string DeviceIdentifier(const std::string& dataPath) {
  std::string machine = ReadFirstLine("/etc/machine-id");
  if (machine.empty()) machine = ReadFirstLine("/var/lib/dbus/machine-id");
  if (machine.empty()) {
    const std::filesystem::path kept = std::filesystem::path(dataPath) / "device_id";
    machine = ReadFirstLine(kept);
    if (machine.empty()) {
      std::random_device rd;
      machine = fmt::format("{:08x}{:08x}{:08x}{:08x}", rd(), rd(), rd(), rd());
      std::ofstream(kept) << machine << '\n';
    }
  }
  // The raw machine id is not handed out; apps get a value of their own derived from it.
  const std::string salted = "ledgemaker:" + machine;
  return fmt::format("{:016x}{:016x}", Fnv1a(salted, 14695981039346656037ull),
                     Fnv1a(salted, 0x9e3779b97f4a7c15ull));
}

const std::string& Application::persistentDataPath() {
  return State().dataPath;
}
RuntimePlatform Application::platform() {
  return State().platform;
}
bool Application::isMobilePlatform() {
  return State().mobile;
}
bool Application::canQuit() {
  return State().canQuit;
}
SystemLanguage Application::systemLanguage() {
  return State().language;
}
int Application::targetFrameRate() {
  return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
  State().targetFrameRate = fps;
}

std::string LoggableAddress(std::string_view url) {
  // Queries and fragments carry tokens and keys; so does a user name with a password.
  url = url.substr(0, url.find_first_of("?#"));
  const size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return std::string(url);
  const size_t hostStart = scheme + 3;
  const size_t hostEnd = std::min(url.find('/', hostStart), url.size());
  const size_t at = url.substr(hostStart, hostEnd - hostStart).rfind('@');
  if (at == std::string_view::npos) return std::string(url);
  return std::string(url.substr(0, hostStart)).append(url.substr(hostStart + at + 1));
}

void Application::OpenURL(std::string_view url) {
  if (State().urlOpener) {
    State().urlOpener(url);
  } else {
    Debug::Log(fmt::format("Open address: {}", LoggableAddress(url)));
  }
}

void Application::Quit() {
  State().quitRequested = true;
}

std::string Application::FindBundledFile(std::string_view relativePath) {
  static const std::filesystem::path base = [] {
    // SDL ends the folder with a separator; the parent of "dir/" is "dir".
    char* path = SDL_GetBasePath();
    std::filesystem::path folder =
        std::filesystem::path(path != nullptr ? path : "./").parent_path();
    SDL_free(path);
    return folder;
  }();
  for (const auto& folder : {base, base.parent_path()}) {
    std::error_code ec;
    const std::filesystem::path candidate = folder / relativePath;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
  }
  return {};
}

const std::string& SystemInfo::deviceUniqueIdentifier() {
  return State().deviceId;
}
const std::string& SystemInfo::deviceModel() {
  return State().deviceModel;
}
const std::string& SystemInfo::operatingSystem() {
  return State().operatingSystem;
}

int Screen::width() {
  return State().screenWidth;
}
int Screen::height() {
  return State().screenHeight;
}

}  // namespace lm
