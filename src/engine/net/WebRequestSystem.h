#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/net/InMemoryTransfer.h"

namespace lm {

class WebOperation;
struct WebTransfer;
struct WebRequest;
struct WebResponse;

// The engine's web requests, on libcurl's multi interface (in a browser, on the page's fetch):
// transfers run without blocking and are polled once per frame, at its start, when the finished
// ones are handed their answers on the main thread. A burst of new requests is started a few a
// frame, so that no frame pays for all their connections at once. A base address may be served
// by a handler inside the process instead: its requests never reach the network, on any platform,
// and are answered at the start of the next frame. When the system goes (the app quits), every
// transfer still in flight is cancelled without a callback.
class WebRequestSystem : public EngineSystem {
 public:
  WebRequestSystem();
  ~WebRequestSystem() override;
  WebRequestSystem(const WebRequestSystem&) = delete;
  WebRequestSystem& operator=(const WebRequestSystem&) = delete;

  // The running engine's.
  static WebRequestSystem& Current();

  // New transfers started in one frame at most. Each start sets up a connection: at 16 a
  // frame, the first frames of a burst of 100 took about 1.6 times a quiet frame.
  static constexpr size_t kStartsPerFrame = 4;

  // From now on requests whose address is `baseUrl` or goes on from it with "/" or "?" go to
  // `handler`, which must outlive the system or be taken back first; a second handler for the
  // same base replaces the first.
  void ServeInMemory(std::string baseUrl, InMemoryHandler handler);
  // Requests to `baseUrl` not answered yet fail as if the host could not be reached.
  void StopServingInMemory(const std::string& baseUrl);

  void BeginFrame() override;
  size_t inFlight() const { return active_.size() + waiting_.size() + inMemory_.size(); }

 private:
  friend class WebOperation;
  // Makes the platform's transfer of `request` for `operation` and queues it.
  void Start(const std::shared_ptr<WebOperation>& operation, const WebRequest& request);
  void Remove(WebOperation& operation);
  // Hands `operation`'s transfer to the platform and gives the transfer's handle; none when the
  // platform refused it, which ends the operation with an error.
  void* Begin(WebOperation& operation);
  // Takes the finished transfers out (of libcurl's multi handle), then calls their owners back.
  void DeliverFinished();

  // The same on every platform:
  // hands up to kStartsPerFrame waiting transfers to the platform; returns how many it did;
  size_t StartWaiting();
  // gives `operation` its transfer and puts it last in the queue of those not started yet;
  void Queue(const std::shared_ptr<WebOperation>& operation, std::unique_ptr<WebTransfer> transfer);
  // takes `operation` (and any operation gone meanwhile) out of that queue;
  void ForgetWaiting(const WebOperation& operation);
  // cuts `operation` off from the system without an answer (its transfer is the caller's);
  static void Detach(WebOperation& operation);
  // gives `operation` its answer and lets its transfer go;
  static void Complete(WebOperation& operation, WebResponse response);
  // calls the owners of the finished operations back, each once, in order.
  static void CallBack(const std::vector<std::weak_ptr<WebOperation>>& finished);
  // queues `request` for its in-memory server; false when no such server has its address;
  bool QueueInMemory(const std::shared_ptr<WebOperation>& operation, const WebRequest& request);
  // answers the in-memory requests sent before this frame and calls their owners back;
  void AnswerInMemory();
  // takes `operation` out of the in-memory queue; false when it was not there;
  bool ForgetInMemory(const WebOperation& operation);
  // cancels every in-memory request, without a callback;
  void CancelInMemory();
  // the server of `url`; none when no in-memory server has its address.
  const InMemoryHandler* InMemoryServerOf(const std::string& url) const;

  void* multi_ = nullptr;  // the libcurl multi handle (none in a browser)
  // By the transfer's handle: libcurl's easy handle, or in a browser the transfer itself.
  std::unordered_map<void*, std::weak_ptr<WebOperation>> active_;
  std::deque<std::weak_ptr<WebOperation>> waiting_;                       // not started yet
  std::vector<std::pair<std::string, InMemoryHandler>> inMemoryServers_;  // by base address
  std::vector<std::weak_ptr<WebOperation>> inMemory_;  // for those, not answered yet
};

}  // namespace lm
