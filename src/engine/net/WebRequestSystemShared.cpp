// What the web system does the same way on every platform: the bookkeeping of operations and the
// hand-over of their answers. The platform's own half is WebRequestSystem.cpp here (libcurl) or
// in engine/web/ (the page's fetch).
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/Engine.h"
#include "engine/core/Debug.h"
#include "engine/net/InMemoryTransfer.h"
#include "engine/net/WebOperation.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestSystem.h"
#include "engine/net/WebTransfer.h"

namespace lm {

WebRequestSystem& WebRequestSystem::Current() {
  auto* system = Engine::Current().GetSystem<WebRequestSystem>();
  if (system == nullptr) throw std::logic_error("the engine has no web request system");
  return *system;
}

void WebRequestSystem::Queue(const std::shared_ptr<WebOperation>& operation,
                             std::unique_ptr<WebTransfer> transfer) {
  operation->transfer_ = std::move(transfer);
  operation->system_ = this;
  waiting_.push_back(operation);
}

size_t WebRequestSystem::StartWaiting() {
  size_t started = 0;
  while (started < kStartsPerFrame && !waiting_.empty()) {
    const std::shared_ptr<WebOperation> operation = waiting_.front().lock();
    waiting_.pop_front();
    if (!operation) continue;
    void* handle = Begin(*operation);
    if (handle == nullptr) continue;
    active_.emplace(handle, operation);
    ++started;
  }
  return started;
}

void WebRequestSystem::ForgetWaiting(const WebOperation& operation) {
  std::erase_if(waiting_, [&operation](const std::weak_ptr<WebOperation>& weak) {
    const auto waiting = weak.lock();
    return !waiting || waiting.get() == &operation;
  });
}

void WebRequestSystem::Detach(WebOperation& operation) {
  operation.system_ = nullptr;
  operation.aborted_ = true;
  operation.onDone_ = nullptr;
}

void WebRequestSystem::Complete(WebOperation& operation, WebResponse response) {
  operation.response_ = std::move(response);
  operation.transfer_.reset();
  operation.system_ = nullptr;
  operation.done_ = true;
}

void WebRequestSystem::CallBack(const std::vector<std::weak_ptr<WebOperation>>& finished) {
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

void WebRequestSystem::ServeInMemory(std::string baseUrl, InMemoryHandler handler) {
  StopServingInMemory(baseUrl);
  inMemoryServers_.emplace_back(std::move(baseUrl), std::move(handler));
}

void WebRequestSystem::StopServingInMemory(const std::string& baseUrl) {
  std::erase_if(inMemoryServers_,
                [&baseUrl](const auto& server) { return server.first == baseUrl; });
}

const InMemoryHandler* WebRequestSystem::InMemoryServerOf(const std::string& url) const {
  for (const auto& [base, handler] : inMemoryServers_) {
    if (url.compare(0, base.size(), base) != 0) continue;
    // "http://host" serves "http://host/path" and "http://host?q", never "http://host.example".
    if (url.size() == base.size() || url[base.size()] == '/' || url[base.size()] == '?')
      return &handler;
  }
  return nullptr;
}

bool WebRequestSystem::QueueInMemory(const std::shared_ptr<WebOperation>& operation,
                                     const WebRequest& request) {
  if (InMemoryServerOf(request.url) == nullptr) return false;
  operation->transfer_ = std::make_unique<InMemoryTransfer>(request);
  operation->system_ = this;
  inMemory_.push_back(operation);
  return true;
}

void WebRequestSystem::AnswerInMemory() {
  if (inMemory_.empty()) return;
  // Those sent from the callbacks below wait for the next frame.
  const std::vector<std::weak_ptr<WebOperation>> due = std::exchange(inMemory_, {});
  std::vector<std::weak_ptr<WebOperation>> finished;
  for (const auto& weak : due) {
    const std::shared_ptr<WebOperation> operation = weak.lock();
    if (!operation || operation->transfer_ == nullptr) continue;
    const auto& transfer = static_cast<const InMemoryTransfer&>(*operation->transfer_);
    Complete(*operation, transfer.Run(InMemoryServerOf(transfer.request().url)));
    finished.push_back(operation);
  }
  CallBack(finished);
}

bool WebRequestSystem::ForgetInMemory(const WebOperation& operation) {
  // An operation being destroyed can no longer be locked: its transfer tells its kind.
  if (dynamic_cast<const InMemoryTransfer*>(operation.transfer_.get()) == nullptr) return false;
  std::erase_if(inMemory_, [&operation](const std::weak_ptr<WebOperation>& weak) {
    const auto waiting = weak.lock();
    return !waiting || waiting.get() == &operation;
  });
  return true;
}

void WebRequestSystem::CancelInMemory() {
  for (const auto& weak : std::exchange(inMemory_, {})) {
    if (const auto operation = weak.lock()) {
      Detach(*operation);
      operation->transfer_.reset();
    }
  }
}

}  // namespace lm
