// The web system in a browser: requests go to the page's fetch, and the answers the browser
// hands over between frames wait in their transfers until the start of the next frame.
#include "engine/net/WebRequestSystem.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Debug.h"
#include "engine/net/WebOperation.h"
#include "engine/web/FetchTransfer.h"

namespace lm {
namespace {

std::unique_ptr<FetchTransfer> Take(std::unique_ptr<WebTransfer>& transfer) {
  return std::unique_ptr<FetchTransfer>(static_cast<FetchTransfer*>(transfer.release()));
}

}  // namespace

WebRequestSystem::WebRequestSystem() = default;

WebRequestSystem::~WebRequestSystem() {
  const auto cancel = [](const std::weak_ptr<WebOperation>& weak) {
    if (const auto operation = weak.lock()) {
      operation->system_ = nullptr;
      operation->aborted_ = true;
      operation->onDone_ = nullptr;
      FetchTransfer::Release(Take(operation->transfer_));
    }
  };
  for (auto& [transfer, weak] : active_)
    cancel(weak);
  for (const auto& weak : waiting_)
    cancel(weak);
}

WebRequestSystem& WebRequestSystem::Current() {
  auto* system = Engine::Current().GetSystem<WebRequestSystem>();
  if (system == nullptr) throw std::logic_error("the engine has no web request system");
  return *system;
}

void WebRequestSystem::Start(const std::shared_ptr<WebOperation>& operation,
                             const WebRequest& request) {
  operation->transfer_ = std::make_unique<FetchTransfer>(request);
  operation->system_ = this;
  waiting_.push_back(operation);
}

void WebRequestSystem::Remove(WebOperation& operation) {
  if (active_.erase(operation.transfer_.get()) > 0) {
    FetchTransfer::Release(Take(operation.transfer_));
    return;
  }
  std::erase_if(waiting_, [&operation](const std::weak_ptr<WebOperation>& weak) {
    const auto waiting = weak.lock();
    return !waiting || waiting.get() == &operation;
  });
}

size_t WebRequestSystem::StartWaiting() {
  size_t started = 0;
  while (started < kStartsPerFrame && !waiting_.empty()) {
    const std::shared_ptr<WebOperation> operation = waiting_.front().lock();
    waiting_.pop_front();
    if (!operation) continue;
    static_cast<FetchTransfer&>(*operation->transfer_).Begin();
    active_.emplace(operation->transfer_.get(), operation);
    ++started;
  }
  return started;
}

void WebRequestSystem::BeginFrame() {
  StartWaiting();
  if (!active_.empty()) DeliverFinished();
}

void WebRequestSystem::DeliverFinished() {
  std::vector<std::weak_ptr<WebOperation>> finished;
  for (auto it = active_.begin(); it != active_.end();) {
    auto& transfer = *static_cast<FetchTransfer*>(it->first);
    const std::shared_ptr<WebOperation> operation = it->second.lock();
    if (!operation || !transfer.finished()) {
      ++it;
      continue;
    }
    operation->response_ = transfer.TakeResponse();
    operation->transfer_.reset();
    operation->system_ = nullptr;
    operation->done_ = true;
    finished.push_back(operation);
    it = active_.erase(it);
  }
  // An answer's callback may drop or abort operations whose answers wait in this list.
  for (const auto& weak : finished) {
    const std::shared_ptr<WebOperation> operation = weak.lock();
    if (!operation || !operation->onDone_) continue;
    const WebOperation::OnDone onDone = std::exchange(operation->onDone_, nullptr);
    try {
      Debug::Context context("web request answer");
      onDone(operation->response_);
    } catch (const std::exception& e) {
      Debug::LogException(e.what());
    }
  }
}

}  // namespace lm
