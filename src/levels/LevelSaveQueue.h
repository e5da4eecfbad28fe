#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "levels/LevelPiece.h"

namespace lm {

// Writes level files on a thread of its own, one at a time, so that a save costs the frame only
// the copy of the pieces: the writer turns them into the level text, then replaces the file
// atomically. Of the requests for one file only the latest waits (a newer one takes the older
// one's place), so writes never overlap and the last change always wins on disk. Files'
// replaced-listener then runs on the writer's thread. In the browser's build, whose listener
// hands the files to the page's storage on the main thread, and where no thread can be
// started, each request is written at once on the caller's thread.
class LevelSaveQueue {
 public:
  struct Request {
    std::string name;     // the level's, for the outcome
    uint64_t ticket = 0;  // the caller's, for the outcome
    std::filesystem::path file;
    std::filesystem::path scratchFolder;  // for Files::ReplaceAtomically
    std::string thumbText;                // line 1 of the file
    std::vector<LevelPiece> pieces;       // line 2, as the level text
  };
  struct Outcome {
    std::string name;
    uint64_t ticket = 0;
    std::string thumbText;
    std::string levelText;
    bool saved = false;
    std::string error;  // why not, when not saved
  };

  LevelSaveQueue();
  // Writes every request still waiting, then stops the thread.
  ~LevelSaveQueue();
  LevelSaveQueue(const LevelSaveQueue&) = delete;
  LevelSaveQueue& operator=(const LevelSaveQueue&) = delete;

  void Submit(Request request);
  // Blocks until every submitted request is written or replaced by a later one.
  void WaitUntilIdle();
  // The outcomes of the writes finished since the last call, in the order they were written.
  std::vector<Outcome> TakeOutcomes();

  // Replaces `file` by the two lines at once, on the caller's thread; the reason when that
  // failed, empty when it worked.
  static std::string WriteFile(const std::filesystem::path& file,
                               const std::filesystem::path& scratchFolder,
                               std::string_view thumbText, std::string_view levelText);

 private:
  static Outcome Write(Request request);
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::vector<Request> waiting_;
  std::vector<Outcome> outcomes_;
  bool writing_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace lm
