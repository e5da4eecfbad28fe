#pragma once

#include <emscripten/fetch.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/net/WebRequest.h"
#include "engine/net/WebTransfer.h"

namespace lm {

// The browser side of one request: a fetch of the page's. This toolchain's fetch cannot be called
// off safely (closing one in flight frees what its answer is later written into), so a transfer
// whose operation goes first is let go instead: it waits for the browser's answer, which every
// request gets by its time-out at the latest, and then frees itself.
struct FetchTransfer : WebTransfer {
  // The largest body kept; a longer answer fails rather than filling memory.
  static constexpr size_t kMaxBodyBytes = 8u << 20;

  explicit FetchTransfer(const WebRequest& request);

  // Hands the request to the browser; one it cannot send is finished at once with the reason.
  void Begin();
  bool finished() const { return finished_; }
  // The answer, once finished.
  WebResponse TakeResponse() { return std::move(response_); }
  // Gives up a transfer nobody waits for any more: gone at once unless the browser still owes
  // it an answer, else as soon as that comes.
  static void Release(std::unique_ptr<FetchTransfer> transfer);

 private:
  static void OnAnswer(emscripten_fetch_t* fetch);
  void Finish(const emscripten_fetch_t& fetch);
  void Refuse(std::string reason);

  std::string method_;
  std::string url_;
  std::string body_;
  std::vector<std::string> headers_;  // name, value, name, value...
  unsigned long timeoutMs_;
  double startedMs_ = 0.0;
  emscripten_fetch_t* fetch_ = nullptr;  // while the browser owes the answer
  bool finished_ = false;
  bool released_ = false;
  WebResponse response_;
};

}  // namespace lm
