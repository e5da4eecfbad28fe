#include "levels/LevelSaveQueue.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "engine/core/Files.h"
#include "levels/LevelText.h"

namespace lm {

LevelSaveQueue::LevelSaveQueue() {
#if !defined(__EMSCRIPTEN__)
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    // No thread: Submit writes at once.
  }
#endif
}

LevelSaveQueue::~LevelSaveQueue() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void LevelSaveQueue::Submit(Request request) {
  if (!thread_.joinable()) {
    Outcome outcome = Write(std::move(request));
    const std::lock_guard lock(mutex_);
    outcomes_.push_back(std::move(outcome));
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    const auto same = std::find_if(waiting_.begin(), waiting_.end(),
                                   [&](const Request& r) { return r.file == request.file; });
    if (same != waiting_.end()) {
      *same = std::move(request);
    } else {
      waiting_.push_back(std::move(request));
    }
  }
  wake_.notify_one();
}

void LevelSaveQueue::WaitUntilIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return waiting_.empty() && !writing_; });
}

std::vector<LevelSaveQueue::Outcome> LevelSaveQueue::TakeOutcomes() {
  const std::lock_guard lock(mutex_);
  return std::exchange(outcomes_, {});
}

std::string LevelSaveQueue::WriteFile(const std::filesystem::path& file,
                                      const std::filesystem::path& scratchFolder,
                                      std::string_view thumbText, std::string_view levelText) {
  std::string content;
  content.reserve(thumbText.size() + levelText.size() + 2);
  content.append(thumbText).append(1, '\n').append(levelText).append(1, '\n');
  try {
    // A save must not fail because the folder went away since the last listing.
    std::error_code ignored;  // a folder that can't be made shows as the write's error
    std::filesystem::create_directories(file.parent_path(), ignored);
    Files::ReplaceAtomically(file, content, scratchFolder);
    return {};
  } catch (const std::system_error& e) {
    return e.what();
  }
}

LevelSaveQueue::Outcome LevelSaveQueue::Write(Request request) {
  Outcome outcome;
  outcome.name = std::move(request.name);
  outcome.ticket = request.ticket;
  outcome.thumbText = std::move(request.thumbText);
  outcome.levelText = LevelText::Write(request.pieces);
  outcome.error =
      WriteFile(request.file, request.scratchFolder, outcome.thumbText, outcome.levelText);
  outcome.saved = outcome.error.empty();
  return outcome;
}

void LevelSaveQueue::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (waiting_.empty()) return;  // stopping, with nothing left to write
    Request request = std::move(waiting_.front());
    waiting_.erase(waiting_.begin());
    writing_ = true;
    lock.unlock();
    Outcome outcome = Write(std::move(request));
    lock.lock();
    outcomes_.push_back(std::move(outcome));
    writing_ = false;
    if (waiting_.empty()) idle_.notify_all();
  }
}

}  // namespace lm
