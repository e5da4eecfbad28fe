#include "engine/render/PictureQueue.h"

#include <algorithm>
#include <system_error>

namespace lm {

PictureQueue::~PictureQueue() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    waiting_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void PictureQueue::StartThread() {
  threadTried_ = true;
  try {
    thread_ = std::thread([this] { Run(); });
    threaded_ = true;
  } catch (const std::system_error&) {
    threaded_ = false;  // the caller's thread runs the jobs as it collects
  }
}

PictureQueue::Ticket PictureQueue::Push(Job job) {
  Ticket ticket = 0;
  {
    const std::lock_guard lock(mutex_);
    ticket = next_++;
    waiting_.emplace_back(ticket, std::move(job));
  }
  if (!threadTried_) StartThread();
  wake_.notify_one();
  return ticket;
}

void PictureQueue::Cancel(Ticket ticket) {
  const std::lock_guard lock(mutex_);
  std::erase_if(waiting_, [&](const auto& w) { return w.first == ticket; });
  std::erase_if(done_, [&](const Done& d) { return d.ticket == ticket; });
  if (running_ == ticket) cancelledRunning_.push_back(ticket);
}

std::vector<PictureQueue::Done> PictureQueue::TakeDone() {
  if (!threaded_) {
    std::pair<Ticket, Job> due;
    {
      const std::lock_guard lock(mutex_);
      if (!waiting_.empty()) {
        due = std::move(waiting_.front());
        waiting_.pop_front();
      }
    }
    if (due.second) done_.push_back({due.first, due.second()});
  }
  const std::lock_guard lock(mutex_);
  return std::exchange(done_, {});
}

size_t PictureQueue::pending() const {
  const std::lock_guard lock(mutex_);
  return waiting_.size() + done_.size() + (running_ != 0 ? 1 : 0);
}

void PictureQueue::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
    if (stopping_) return;
    auto [ticket, job] = std::move(waiting_.front());
    waiting_.pop_front();
    running_ = ticket;
    lock.unlock();
    PngPicture picture = job();
    lock.lock();
    running_ = 0;
    const auto cancelled = std::find(cancelledRunning_.begin(), cancelledRunning_.end(), ticket);
    if (cancelled != cancelledRunning_.end()) {
      cancelledRunning_.erase(cancelled);
    } else {
      done_.push_back({ticket, std::move(picture)});
    }
  }
}

}  // namespace lm
