// The web system in a browser: requests go to the page's fetch (those to an in-memory server
// excepted), and the answers the browser hands over between frames wait in their transfers until
// the start of the next frame.
#include "engine/net/WebRequestSystem.h"

#include <memory>
#include <vector>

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
      Detach(*operation);
      FetchTransfer::Release(Take(operation->transfer_));
    }
  };
  for (auto& [transfer, weak] : active_)
    cancel(weak);
  for (const auto& weak : waiting_)
    cancel(weak);
  CancelInMemory();
}

void WebRequestSystem::Start(const std::shared_ptr<WebOperation>& operation,
                             const WebRequest& request) {
  if (QueueInMemory(operation, request)) return;
  Queue(operation, std::make_unique<FetchTransfer>(request));
}

void WebRequestSystem::Remove(WebOperation& operation) {
  if (ForgetInMemory(operation)) return;
  if (active_.erase(operation.transfer_.get()) > 0) {
    FetchTransfer::Release(Take(operation.transfer_));
    return;
  }
  ForgetWaiting(operation);
}

void* WebRequestSystem::Begin(WebOperation& operation) {
  static_cast<FetchTransfer&>(*operation.transfer_).Begin();
  return operation.transfer_.get();
}

void WebRequestSystem::BeginFrame() {
  AnswerInMemory();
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
    Complete(*operation, transfer.TakeResponse());
    finished.push_back(operation);
    it = active_.erase(it);
  }
  CallBack(finished);
}

}  // namespace lm
