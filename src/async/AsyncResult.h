#pragma once

#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <utility>

#include "async/CallbackList.h"
#include "engine/routines/WaitInstruction.h"

namespace lm {

// A single result that arrives later: the producer calls Complete or Error, consumers attach
// callbacks, and a frame routine can wait on it (it keeps waiting until the outcome is in).
// Shared between producer and consumers through std::shared_ptr; main thread only.
template <class T>
class AsyncResult : public WaitInstruction {
 public:
  using ValueCallback = Callback<const T&>;
  using ErrorCallback = Callback<const std::exception_ptr&>;

  // Completion subscribers; anyone may add or remove one.
  CallbackList<const T&> Completed;

  static std::shared_ptr<AsyncResult> AlreadyCompleted(T result) {
    auto r = std::make_shared<AsyncResult>();
    r->Complete(std::move(result));
    return r;
  }

  virtual ~AsyncResult() = default;

  const T& Result() const { return result_; }
  const std::exception_ptr& Exception() const { return exception_; }
  bool IsCompleted() const { return isCompleted_; }
  bool Cancelled() const { return cancelled_; }

  bool keepWaiting() const override { return !isCompleted_; }

  // Stores the value and tells the completion list (a snapshot); the result counts as completed
  // only after every callback has returned. A callback that throws ends the notification and the
  // error reaches the caller. May run again: later calls replace the value.
  virtual void Complete(T result) {
    result_ = std::move(result);
    if (!Completed.empty()) Completed.Invoke(result_);
    isCompleted_ = true;
  }

  // Stores the error and tells the error list; completion callbacks are not called.
  void Error(std::exception_ptr exception) {
    exception_ = std::move(exception);
    if (!errors_.empty()) errors_.Invoke(exception_);
    isCompleted_ = true;
  }

  // Drops the completion callbacks; waiting goes on until a later Complete.
  void Cancel() {
    Completed.Clear();
    cancelled_ = true;
  }

  // Runs `callback` once with the value: at once when the result is completed (also after an
  // error, with whatever value it holds), else on the next Complete.
  AsyncResult& OnComplete(std::function<void(const T&)> callback) {
    if (!callback) return *this;
    if (isCompleted_) {
      callback(result_);
      return *this;
    }
    AddOnce(Completed, std::move(callback));
    return *this;
  }

  // Runs `callback` once with the error: at once when the result ended in an error, else on the
  // next Error.
  AsyncResult& OnError(std::function<void(const std::exception_ptr&)> callback) {
    if (!callback) return *this;
    if (isCompleted_ && exception_) {
      callback(exception_);
      return *this;
    }
    AddOnce(errors_, std::move(callback));
    return *this;
  }

  // A future that the next Complete fulfils; Error and Cancel never finish or fail it.
  std::shared_future<T> Task() {
    auto promise = std::make_shared<std::promise<T>>();
    auto fulfilled = std::make_shared<bool>(false);
    Completed.Add(ValueCallback([promise, fulfilled](const T& value) {
      if (*fulfilled) return;
      *fulfilled = true;
      promise->set_value(value);
    }));
    return promise->get_future().share();
  }

 private:
  // Adds a wrapper that removes itself from `list` before calling `callback`. The wrapper knows
  // its own identity only weakly, so it does not keep itself alive.
  template <class Arg>
  static void AddOnce(CallbackList<const Arg&>& list, std::function<void(const Arg&)> callback) {
    using Entry = Callback<const Arg&>;
    auto fn = std::make_shared<typename Entry::Function>();
    *fn = [&list, weak = std::weak_ptr<typename Entry::Function>(fn),
           callback = std::move(callback)](const Arg& value) {
      if (const auto me = weak.lock()) list.Remove(Entry::Wrap(me));
      callback(value);
    };
    list.Add(Entry::Wrap(std::move(fn)));
  }

  T result_{};
  std::exception_ptr exception_;
  bool isCompleted_ = false;
  bool cancelled_ = false;
  CallbackList<const std::exception_ptr&> errors_;
};

}  // namespace lm
