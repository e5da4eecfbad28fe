#include "support/ReadOnlyFolder.h"

#include <fcntl.h>
#include <unistd.h>
#if __has_include(<linux/fs.h>)
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

#include <utility>

namespace lm::test {

namespace fs = std::filesystem;

ReadOnlyFolder::ReadOnlyFolder(fs::path folder) : folder_(std::move(folder)) {
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  if (Writable()) immutable_ = SetImmutable(true);
}

ReadOnlyFolder::~ReadOnlyFolder() {
  if (immutable_) SetImmutable(false);
  fs::permissions(folder_, fs::perms::owner_all);
}

bool ReadOnlyFolder::Writable() const {
  const fs::path probe = folder_ / "probe";
  const int fd = ::open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

bool ReadOnlyFolder::SetImmutable([[maybe_unused]] bool on) const {
#ifdef FS_IOC_SETFLAGS
  const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
  ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return ok;
#else
  return false;  // no such flag here: mode bits only
#endif
}

}  // namespace lm::test
