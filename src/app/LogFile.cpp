#include "app/LogFile.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include <fmt/format.h>

namespace lm {
namespace {

// The local date and time as the log writes it: "MM/dd/yyyy HH:mm:ss".
std::string FormatLogTime() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
  return text;
}

}  // namespace

LogFile::LogFile()
    : listener_(
          Debug::AddListener([this](std::string_view message, std::string_view stackTrace,
                                    LogType type) { HandleLog(message, stackTrace, type); })) {}

LogFile::~LogFile() {
  Debug::RemoveListener(listener_);
}

void LogFile::Open(const std::string& folder) {
  path_ = folder + "/" + kFileName;
  std::error_code ec;
  std::filesystem::remove(path_, ec);
  const std::string first = fmt::format("Starting log on {}\n", FormatLogTime());
  Append(first + kept_);
  kept_.clear();
  kept_.shrink_to_fit();
  // For the other listeners and the echo.
  startingLog_ = true;
  Debug::Log(first);
  startingLog_ = false;
}

void LogFile::HandleLog(std::string_view message, std::string_view stackTrace, LogType type) {
  if (startingLog_) return;
  const std::string line =
      fmt::format("{}: [{}] {}\n{}\n", FormatLogTime(), LogTypeName(type), message, stackTrace);
  if (path_.empty()) {
    kept_ += line;
  } else {
    Append(line);
  }
}

// Each line opens, appends and closes, so that nothing is lost if the app dies right after.
void LogFile::Append(std::string_view text) const {
  std::FILE* file = std::fopen(path_.c_str(), "ab");
  if (file == nullptr) return;
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

}  // namespace lm
