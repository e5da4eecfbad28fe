#pragma once

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

// The temporary folder of one fuzzing process, "lm-fuzz-<target>-<pid>" in the system's
// temporary folder, removed when the process ends. A crash (what fuzzing is for) skips that, so
// a new one first removes the folders of its target whose process is gone.
class FuzzFolder {
 public:
  explicit FuzzFolder(std::string_view target) : prefix_("lm-fuzz-" + std::string(target) + "-") {
    namespace fs = std::filesystem;
    std::error_code error;
    for (fs::directory_iterator it(fs::temp_directory_path(), error), end; !error && it != end;
         it.increment(error)) {
      const std::string name = it->path().filename().string();
      if (!name.starts_with(prefix_)) continue;
      const std::string pid = name.substr(prefix_.size());
      if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
      if (::kill(static_cast<pid_t>(std::stol(pid)), 0) != 0 && errno == ESRCH) {
        std::error_code ignored;
        fs::remove_all(it->path(), ignored);
      }
    }
    path_ = fs::temp_directory_path() / (prefix_ + std::to_string(::getpid()));
    fs::create_directories(path_);
  }
  ~FuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  FuzzFolder(const FuzzFolder&) = delete;
  FuzzFolder& operator=(const FuzzFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::string prefix_;
  std::filesystem::path path_;
};
