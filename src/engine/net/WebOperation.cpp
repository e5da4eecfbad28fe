#include "engine/net/WebOperation.h"

#include "engine/net/WebRequestSystem.h"
#include "engine/net/WebTransfer.h"

namespace lm {

WebOperation::WebOperation(OnDone onDone) : onDone_(std::move(onDone)) {}

std::shared_ptr<WebOperation> WebOperation::Send(WebRequest request, OnDone onDone) {
  WebRequestSystem& system = WebRequestSystem::Current();
  std::shared_ptr<WebOperation> operation(new WebOperation(std::move(onDone)));
  system.Start(operation, request);
  return operation;
}

WebOperation::~WebOperation() {
  Abort();
}

void WebOperation::Abort() {
  onDone_ = nullptr;
  if (done_ || aborted_) return;
  aborted_ = true;
  if (system_ != nullptr) system_->Remove(*this);
  system_ = nullptr;
  transfer_.reset();
}

}  // namespace lm
