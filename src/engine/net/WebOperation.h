#pragma once

#include <functional>
#include <memory>

#include "engine/net/WebRequest.h"
#include "engine/routines/WaitInstruction.h"

namespace lm {

struct WebTransfer;
class WebRequestSystem;

// A request in flight. Whoever holds it owns the transfer: when the last reference goes, or on
// Abort, the transfer is cancelled and its callback never runs, so a destroyed owner is never
// called back. The answer comes on the main thread while the engine polls its web system at the
// start of a frame, never inside Send. A frame routine can wait on it: it keeps waiting until the
// answer is in or the request was aborted.
class WebOperation : public WaitInstruction {
 public:
  using OnDone = std::function<void(const WebResponse&)>;

  // Starts `request` on the running engine's web system; `onDone` may be empty.
  static std::shared_ptr<WebOperation> Send(WebRequest request, OnDone onDone = {});

  ~WebOperation() override;
  WebOperation(const WebOperation&) = delete;
  WebOperation& operator=(const WebOperation&) = delete;

  bool isDone() const { return done_; }
  bool isAborted() const { return aborted_; }
  const WebResponse& response() const { return response_; }
  // Cancels the transfer; nothing is delivered after this.
  void Abort();

  bool keepWaiting() const override { return !done_ && !aborted_; }

 private:
  friend class WebRequestSystem;
  explicit WebOperation(OnDone onDone);

  WebRequestSystem* system_ = nullptr;  // none once finished, aborted or the system has gone
  std::unique_ptr<WebTransfer> transfer_;
  OnDone onDone_;
  WebResponse response_;
  bool done_ = false;
  bool aborted_ = false;
};

}  // namespace lm
