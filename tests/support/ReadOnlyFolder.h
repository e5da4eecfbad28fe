#pragma once

#include <filesystem>

namespace lm::test {

// Makes a folder read-only for this process, also when it runs with the rights to ignore the
// mode bits (then through the immutable flag of the file system, where it has one).
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::filesystem::path folder);
  ~ReadOnlyFolder();
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  // Whether a file can still be made in it (then the machine can't make it read-only).
  bool Writable() const;

 private:
  bool SetImmutable(bool on) const;

  std::filesystem::path folder_;
  bool immutable_ = false;
};

}  // namespace lm::test
