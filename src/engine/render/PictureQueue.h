#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/render/Png.h"

namespace lm {

// Makes pictures one after another on a thread of its own, so that decoding thumbnails as a grid
// scrolls never holds up a frame; the caller collects the finished ones on its own thread. The
// jobs are the caller's (unpacking, decoding, scaling), run in the order asked; a job not begun
// yet can be taken back. Where no thread can be started (a browser build without threads), the
// job that is due runs on the caller's thread as it collects, one per call.
class PictureQueue {
 public:
  using Ticket = uint64_t;
  // Runs on the queue's thread; must not throw or touch game state.
  using Job = std::function<PngPicture()>;
  struct Done {
    Ticket ticket;
    PngPicture picture;
  };

  PictureQueue() = default;
  // Waits for the job under way; the ones not begun are dropped.
  ~PictureQueue();
  PictureQueue(const PictureQueue&) = delete;
  PictureQueue& operator=(const PictureQueue&) = delete;

  Ticket Push(Job job);
  // A job not begun is dropped; a finished or running one's picture is never handed out.
  void Cancel(Ticket ticket);
  // The pictures finished since the last call, in the order they finished.
  std::vector<Done> TakeDone();
  // Jobs asked for and not yet handed out (running ones included).
  size_t pending() const;

 private:
  void Run();
  void StartThread();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::pair<Ticket, Job>> waiting_;
  std::vector<Done> done_;
  std::vector<Ticket> cancelledRunning_;
  Ticket running_ = 0;  // 0: none
  Ticket next_ = 1;
  bool stopping_ = false;
  bool threadTried_ = false;
  bool threaded_ = false;
  std::thread thread_;
};

}  // namespace lm
