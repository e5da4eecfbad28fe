#include "engine/net/WebRequestSystem.h"

#include <exception>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Debug.h"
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
  for (auto& [easy, weak] : active_) {
    curl_multi_remove_handle(Multi(multi_), static_cast<CURL*>(easy));
    if (const auto operation = weak.lock()) {
      operation->system_ = nullptr;
      operation->aborted_ = true;
      operation->onDone_ = nullptr;
      operation->transfer_.reset();
    }
  }
  active_.clear();
  curl_multi_cleanup(Multi(multi_));
}

WebRequestSystem& WebRequestSystem::Current() {
  auto* system = Engine::Current().GetSystem<WebRequestSystem>();
  if (system == nullptr) throw std::logic_error("the engine has no web request system");
  return *system;
}

void WebRequestSystem::Start(const std::shared_ptr<WebOperation>& operation) {
  CURL* easy = operation->transfer_->easy;
  if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK)
    throw std::runtime_error("libcurl refused a transfer");
  operation->system_ = this;
  active_.emplace(easy, operation);
}

void WebRequestSystem::Remove(WebOperation& operation) {
  CURL* easy = operation.transfer_->easy;
  curl_multi_remove_handle(Multi(multi_), easy);
  active_.erase(easy);
}

void WebRequestSystem::BeginFrame() {
  if (active_.empty()) return;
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
    operation->response_ = operation->transfer_->Finish(message->data.result);
    operation->transfer_.reset();
    operation->system_ = nullptr;
    operation->done_ = true;
    finished.push_back(operation);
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
