#include "engine/net/WebRequestSystem.h"

#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "engine/net/CurlTransfer.h"
#include "engine/net/WebOperation.h"

namespace lm {
namespace {

CURLM* Multi(void* multi) {
  return static_cast<CURLM*>(multi);
}

}  // namespace

WebRequestSystem::WebRequestSystem() {
  // Not thread-safe in libcurl itself, hence once per process.
  static std::once_flag initialised;
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
  if (multi_ == nullptr) throw std::runtime_error("libcurl could not start its multi interface");
}

WebRequestSystem::~WebRequestSystem() {
  const auto cancel = [](const std::weak_ptr<WebOperation>& weak) {
    if (const auto operation = weak.lock()) {
      Detach(*operation);
      operation->transfer_.reset();
    }
  };
  for (auto& [easy, weak] : active_) {
    curl_multi_remove_handle(Multi(multi_), static_cast<CURL*>(easy));
    cancel(weak);
  }
  for (const auto& weak : waiting_)
    cancel(weak);
  CancelInMemory();
  active_.clear();
  waiting_.clear();
  curl_multi_cleanup(Multi(multi_));
}

void WebRequestSystem::Start(const std::shared_ptr<WebOperation>& operation,
                             const WebRequest& request) {
  if (QueueInMemory(operation, request)) return;
  Queue(operation, std::make_unique<CurlTransfer>(request));
}

void WebRequestSystem::Remove(WebOperation& operation) {
  if (ForgetInMemory(operation)) return;
  CURL* easy = static_cast<CurlTransfer&>(*operation.transfer_).easy;
  if (active_.erase(easy) > 0) {
    curl_multi_remove_handle(Multi(multi_), easy);
    return;
  }
  ForgetWaiting(operation);
}

void* WebRequestSystem::Begin(WebOperation& operation) {
  CURL* easy = static_cast<CurlTransfer&>(*operation.transfer_).easy;
  if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
    operation.response_.error = "libcurl refused the transfer";
    operation.transfer_.reset();
    operation.system_ = nullptr;
    operation.aborted_ = true;
    return nullptr;
  }
  return easy;
}

void WebRequestSystem::BeginFrame() {
  AnswerInMemory();
  const size_t started = StartWaiting();
  if (active_.empty()) return;
  // One poll over every connection; libcurl walks its transfers only when one of them has
  // something to do, or a time-out is due, so idle transfers in flight cost next to nothing.
  int ready = 0;
  curl_multi_poll(Multi(multi_), nullptr, 0, 0, &ready);
  long dueMs = -1;
  curl_multi_timeout(Multi(multi_), &dueMs);
  if (started == 0 && ready == 0 && dueMs != 0) return;
  int running = 0;
  curl_multi_perform(Multi(multi_), &running);
  DeliverFinished();
}

void WebRequestSystem::DeliverFinished() {
  std::vector<std::weak_ptr<WebOperation>> finished;
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    const auto it = active_.find(message->easy_handle);
    if (it == active_.end()) continue;
    const std::shared_ptr<WebOperation> operation = it->second.lock();
    curl_multi_remove_handle(Multi(multi_), message->easy_handle);
    active_.erase(it);
    if (!operation) continue;
    Complete(*operation,
             static_cast<CurlTransfer&>(*operation->transfer_).Finish(message->data.result));
    finished.push_back(operation);
  }
  CallBack(finished);
}

}  // namespace lm
