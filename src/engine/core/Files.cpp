#include "engine/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <string_view>
#include <system_error>
#include <utility>

namespace lm {
namespace {

// mkostemp(3) replaces the six X with letters and digits.
constexpr std::string_view kScratchPrefix = ".saving-";
constexpr std::string_view kScratchTemplate = ".saving-XXXXXX";

bool IsScratchName(std::string_view name) {
  if (name.size() != kScratchTemplate.size() || !name.starts_with(kScratchPrefix)) return false;
  for (const char c : name.substr(kScratchPrefix.size())) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) return false;
  }
  return true;
}

[[noreturn]] void ThrowErrno(int error, std::string_view what, const std::filesystem::path& path) {
  throw std::system_error(error, std::generic_category(), std::string(what) + " " + path.string());
}

// Closes the descriptor when the scope ends, unless it was closed and checked already.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // The result of close(2): on some file systems a write error only shows here.
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

void WriteAll(int fd, std::string_view contents) {
  const char* p = contents.data();
  size_t left = contents.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category());
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
}

std::function<void()>& ReplacedListener() {
  static std::function<void()> listener;
  return listener;
}

}  // namespace

void Files::SetReplacedListener(std::function<void()> listener) {
  ReplacedListener() = std::move(listener);
}

std::string Files::ReadAll(const std::filesystem::path& path) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) ThrowErrno(errno, "Can't open", path);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) ThrowErrno(errno, "Can't read", path);
  std::string contents;
  // The size is a hint (the file may change while it is read); one byte more lets the read that
  // finds the end fit without growing the buffer.
  contents.resize(static_cast<size_t>(info.st_size > 0 ? info.st_size : 0) + 1);
  size_t filled = 0;
  for (;;) {
    if (filled == contents.size()) contents.resize(contents.size() + 4096);
    const ssize_t n = ::read(fd.get(), contents.data() + filled, contents.size() - filled);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno, "Can't read", path);
    }
    if (n == 0) break;
    filled += static_cast<size_t>(n);
  }
  contents.resize(filled);
  return contents;
}

void Files::ReplaceAtomically(const std::filesystem::path& target, std::string_view contents,
                              const std::filesystem::path& scratchFolder) {
  std::string scratch = (scratchFolder / kScratchTemplate).string();
  FileDescriptor fd(::mkostemp(scratch.data(), O_CLOEXEC));
  if (fd.get() < 0) ThrowErrno(errno, "Can't create a file in", scratchFolder);
  try {
    WriteAll(fd.get(), contents);
    if (::fsync(fd.get()) != 0 || fd.Close() != 0) {
      throw std::system_error(errno, std::generic_category());
    }
    if (::rename(scratch.c_str(), target.c_str()) != 0) {
      throw std::system_error(errno, std::generic_category());
    }
  } catch (const std::system_error& e) {
    ::unlink(scratch.c_str());
    ThrowErrno(e.code().value(), "Can't write", target);
  }
  if (ReplacedListener()) ReplacedListener()();
}

int Files::RemoveLeftoverScratchFiles(const std::filesystem::path& scratchFolder) {
  namespace fs = std::filesystem;
  int removed = 0;
  std::error_code error;
  for (fs::directory_iterator it(scratchFolder, error), end; !error && it != end;
       it.increment(error)) {
    std::error_code ignored;
    if (it->is_regular_file(ignored) && IsScratchName(it->path().filename().string()) &&
        fs::remove(it->path(), ignored)) {
      ++removed;
    }
  }
  return removed;
}

}  // namespace lm
