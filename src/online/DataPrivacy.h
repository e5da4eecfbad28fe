#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineSystem.h"

namespace lm {

// The analytics service's data-privacy module: it finds the address of the page where the
// player sees and manages the personal data the service has collected. Each request is
// answered exactly once, with the address or with a reason, on the main thread at the end of
// a frame (never inside the call that asked), so the asker's state is settled by then.
class DataPrivacy : public EngineSystem {
 public:
  using OnUrl = std::function<void(const std::string& url)>;
  using OnError = std::function<void(const std::string& reason)>;

  // The running engine's module, or none.
  static DataPrivacy* Current();

  void FetchPrivacyUrl(OnUrl onUrl, OnError onError);

  void EndFrame() override;

 protected:
  // One request, handed to the implementation, which answers it now or in a later frame.
  // Only the first answer counts; the request must not outlive its module.
  class Request {
   public:
    void Succeed(std::string url);
    void Fail(std::string reason);

   private:
    friend class DataPrivacy;
    struct State {
      DataPrivacy* module;
      OnUrl onUrl;
      OnError onError;
      bool answered = false;
    };
    explicit Request(std::shared_ptr<State> state) : state_(std::move(state)) {}
    // True for the first answer only.
    bool TakeAnswer();
    std::shared_ptr<State> state_;
  };

  virtual void Fetch(Request request) = 0;

 private:
  std::vector<std::function<void()>> answers_;  // to deliver at the end of this frame
};

}  // namespace lm
