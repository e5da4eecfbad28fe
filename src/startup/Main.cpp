#include "startup/Main.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/object/SceneManager.h"

namespace lm {

Ref<Main> Main::instance;

std::string Main::FormatLogTime() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
  return text;
}

void Main::Start() {
  if (instance && instance.Get() != this) {
    Destroy(&gameObject());
    return;
  }
  instance = this;
  if (companySplashPrefab) Instantiate(*companySplashPrefab);
  DontDestroyOnLoad(gameObject());
  if (loadGameScene) SceneManager::LoadScene("loadGame");

  logFilePath = Application::persistentDataPath() + "/console_log.txt";
  std::error_code ec;
  std::filesystem::remove(logFilePath, ec);
  const std::string first = fmt::format("Starting log on {}\n", FormatLogTime());
  Append(first);
  Debug::Log(first);
  logListener_ = Debug::AddListener([this](std::string_view message, std::string_view stackTrace,
                                           LogType type) { HandleLog(message, stackTrace, type); });
}

void Main::OnDestroy() {
  if (logListener_ != 0) Debug::RemoveListener(logListener_);
  logListener_ = 0;
}

void Main::HandleLog(std::string_view message, std::string_view stackTrace, LogType type) {
  Append(fmt::format("{}: [{}] {}\n{}\n", FormatLogTime(), LogTypeName(type), message, stackTrace));
}

// Each line opens, appends and closes, so that nothing is lost if the app dies right after.
void Main::Append(std::string_view text) {
  std::FILE* file = std::fopen(logFilePath.c_str(), "ab");
  if (file == nullptr) return;
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

}  // namespace lm
