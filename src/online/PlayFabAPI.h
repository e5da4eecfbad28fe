#pragma once

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "async/AsyncResult.h"
#include "async/CoroutineExtensions.h"
#include "engine/core/Debug.h"
#include "online/PlayFabResponse.h"

namespace lm {

class PlayFabAPI_Authentication;

// The game's entry to the backend's player authentication, and the wrapper that retries a
// failed backend call up to three times, one frame apart.
class PlayFabAPI {
 public:
  static constexpr int RetryCount = 3;

  // The running game's authentication (of its online services).
  static PlayFabAPI_Authentication& Authentication();

 private:
  friend class PlayFabAPI_Authentication;
  friend class PlayFabAPITestAccess;

  template <class T>
  struct CheckedCall {
    std::function<std::shared_ptr<AsyncResult<T>>()> callback;
    std::optional<std::vector<int>> allowedErrors;
    bool skipRetryOnError = false;
    std::function<bool(const T&)> wasSuccessful;
    std::function<std::string(const T&)> getError;
    std::shared_ptr<AsyncResult<T>> finalResult = std::make_shared<AsyncResult<T>>();
    bool finished = false;

    // The final result completes once, whatever happens after.
    void Finish(const T& response) {
      if (finished) return;
      finished = true;
      finalResult->Complete(response);
    }
  };

  // Starts `_callback` and returns the final result: completed with the first successful
  // response, at once with an unsuccessful one when retries are off or its code is listed in
  // `_allowedErrors`, else after up to three retries on the following frames. After the last
  // failure, or when `_callback` throws, it gives up a second later by completing the final
  // result with that failure, so that no caller waits for ever.
  template <class T>
  static std::shared_ptr<AsyncResult<T>> ErrorCheckCall(
      std::function<std::shared_ptr<AsyncResult<T>>()> _callback,
      std::optional<std::vector<int>> _allowedErrors, bool _skipRetryOnError,
      std::function<bool(const T&)> _wasSuccessful = nullptr,
      std::function<std::string(const T&)> _getError = nullptr) {
    auto call = std::make_shared<CheckedCall<T>>();
    call->callback = std::move(_callback);
    call->allowedErrors = std::move(_allowedErrors);
    call->skipRetryOnError = _skipRetryOnError;
    call->wasSuccessful = std::move(_wasSuccessful);
    call->getError = std::move(_getError);
    InvokeCallback(call, 0);
    return call->finalResult;
  }

  template <class T>
  static void InvokeCallback(const std::shared_ptr<CheckedCall<T>>& call, int _currentRetryCount) {
    std::shared_ptr<AsyncResult<T>> attempt;
    try {
      attempt = call->callback();
      if (!attempt) throw std::logic_error("null");
    } catch (const std::exception& e) {
      Debug::LogError(fmt::format("PlayFab exception: {}", e.what()));
      GiveUp(call, T(ExceptionError(e.what())));
      return;
    } catch (...) {
      Debug::LogError("PlayFab exception: null");
      GiveUp(call, T(ExceptionError("null")));
      return;
    }
    attempt->OnComplete([call, _currentRetryCount](const T& r) {
      if (!r.Error() && (!call->wasSuccessful || call->wasSuccessful(r))) {
        call->Finish(r);
        return;
      }
      if (call->skipRetryOnError || (call->allowedErrors && r.Error() && IsListed(*call, r))) {
        call->Finish(r);
        return;
      }
      const std::string text = r.Error()        ? r.Error()->GenerateErrorReport()
                               : call->getError ? call->getError(r)
                                                : std::string();
      Debug::LogError("PlayFab error: " + text);
      if (_currentRetryCount < RetryCount) {
        Debug::Log(fmt::format("Retrying PlayFab call, retry no. {}", _currentRetryCount + 1));
        // Never inside this handler: the log-ins complete their result before they free it.
        CoroutineExtensions::StartGlobalCoroutine(CoroutineExtensions::NextFrameRoutine(
            [call, next = _currentRetryCount + 1] { InvokeCallback(call, next); }));
      } else {
        GiveUp(call, r);
      }
    });
  }

  template <class T>
  static bool IsListed(const CheckedCall<T>& call, const T& r) {
    const auto& codes = *call.allowedErrors;
    return std::find(codes.begin(), codes.end(), r.Error()->code) != codes.end();
  }

  template <class T>
  static void GiveUp(const std::shared_ptr<CheckedCall<T>>& call, T last) {
    CoroutineExtensions::StartGlobalCoroutine(CoroutineExtensions::DelayedCallbackRoutine(
        1.0f, [call, last = std::move(last)] { call->Finish(last); }));
  }

  // The failure of a call that could not even be started.
  static BackendError ExceptionError(const std::string& what) {
    BackendError e;
    e.name = "ClientException";
    e.message = what;
    return e;
  }
};

}  // namespace lm
