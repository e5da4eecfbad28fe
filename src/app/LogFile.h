#pragma once

#include <string>
#include <string_view>

#include "engine/core/Debug.h"

namespace lm {

// The run's log file, console_log.txt in the data folder, with every line logged on the main
// thread: lines logged before the data folder is known wait in memory, and the file, started
// afresh once it is known, takes them first.
class LogFile {
 public:
  static constexpr const char* kFileName = "console_log.txt";

  LogFile();
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // Replaces the previous run's file in `folder` with the start line and the lines kept so far.
  void Open(const std::string& folder);
  // Empty until the file is open.
  const std::string& path() const { return path_; }

 private:
  void HandleLog(std::string_view message, std::string_view stackTrace, LogType type);
  void Append(std::string_view text) const;

  int listener_ = 0;
  std::string path_;
  std::string kept_;
  // While the start line is logged: the file has it already.
  bool startingLog_ = false;
};

}  // namespace lm
