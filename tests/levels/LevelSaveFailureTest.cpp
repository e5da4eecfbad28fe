#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "levels/LevelStoreTest.h"
#include "support/FileSizeLimit.h"
#include "support/ReadOnlyFolder.h"

namespace lm {
namespace {

namespace fs = std::filesystem;
using Store = LevelInventoryManager;

// For its lifetime a file stands where the level folder was.
class FileInPlaceOfFolder {
 public:
  explicit FileInPlaceOfFolder(fs::path folder) : folder_(std::move(folder)) {
    fs::rename(folder_, Aside());
    test::WriteFile(folder_, "not a folder");
  }
  ~FileInPlaceOfFolder() {
    fs::remove(folder_);
    fs::rename(Aside(), folder_);
  }
  FileInPlaceOfFolder(const FileInPlaceOfFolder&) = delete;
  FileInPlaceOfFolder& operator=(const FileInPlaceOfFolder&) = delete;

 private:
  fs::path Aside() const { return folder_.string() + ".aside"; }
  fs::path folder_;
};

class LevelSaveFailureTest : public test::LevelStoreTest {};

// Whatever keeps a level from its file, the caller learns that it was not saved; once the cause is
// gone the same call saves again.
TEST_F(LevelSaveFailureTest, TheCallerLearnsThatASaveFailedAndTheLogSaysWhy) {
  const LevelData mine{"Mine", nullptr, std::nullopt, std::nullopt};
  const std::vector<LevelPiece> pieces{{1, {2, 3, 0}}};
  bool saved = false;
  Store::SaveLevel(mine, pieces, &saved);
  ASSERT_TRUE(saved);

  struct Case {
    const char* what;
    std::string name;
    // Makes the cause for its lifetime, or none where this machine can't; empty: nothing to make.
    std::function<std::shared_ptr<void>()> cause;
    // What the error line says of the cause (the system's own words where every platform has
    // the same); empty: a warning is the only trace.
    std::string reason;
  };
  const Case cases[] = {
      {"a full disk", "Mine",
       [] {
         return test::FileSizeLimit::Available() ? std::make_shared<test::FileSizeLimit>(8)
                                                 : nullptr;
       },
       std::generic_category().message(EFBIG)},
      {"a read-only level folder", "Mine",
       [this]() -> std::shared_ptr<void> {
         auto folder = std::make_shared<test::ReadOnlyFolder>(levelFolder());
         return folder->Writable() ? nullptr : folder;
       },
       "Can't write"},
      {"a file where the level folder was", "Mine",
       [this] { return std::make_shared<FileInPlaceOfFolder>(levelFolder()); }, "Can't write"},
      {"a name that can't be a file name", "a?b", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LevelData level{c.name, nullptr, std::nullopt, std::nullopt};
    log_.Clear();
    {
      const std::shared_ptr<void> cause = c.cause ? c.cause() : nullptr;
      if (c.cause && !cause) continue;  // this machine can't make it
      saved = true;
      Store::SaveLevel(level, pieces, &saved);
      EXPECT_FALSE(saved);
      saved = true;
      Store::SaveScreenshot(level, PaintThumbnail(), &saved);
      EXPECT_FALSE(saved);
    }
    if (c.reason.empty()) {
      EXPECT_EQ(log_.Count(LogType::Warning, "because the name \"a?b\" can't be a file name"), 2);
      continue;
    }
    EXPECT_EQ(log_.Count(LogType::Error, "Level \"Mine\" was not saved"), 2);
    EXPECT_EQ(log_.Count(LogType::Error, c.reason), 2);
    Store::SaveLevel(level, pieces, &saved);
    EXPECT_TRUE(saved) << "saved again once the cause is gone";
  }
}

}  // namespace
}  // namespace lm
