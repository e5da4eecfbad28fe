#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "async/AsyncResult.h"
#include "async/CoroutineExtensions.h"

namespace lm {

// Runs asynchronous calls strictly one after another, at most one new call a frame, folds
// their results with a caller-given function and hands the folded value out through one
// AsyncResult once the queue has run dry. Main thread only. A call whose result ends in an
// error instead of a value stops the queue for good: nothing after it starts.
template <class T>
class AsyncCallbackQueue {
 public:
  using Call = std::function<std::shared_ptr<AsyncResult<T>>()>;
  using Evaluator = std::function<T(const T& folded, const T& next)>;

  AsyncCallbackQueue() : state_(std::make_shared<State>()) {}

  // Appends the call; an idle queue starts it at once, inside this call.
  void Enqueue(Call _callback) {
    state_->callbacks.push_back(std::move(_callback));
    if (state_->callbacks.size() == 1 && !state_->queueEvaluating) StartNext(state_);
  }

  // A new result for the folded value, replacing any earlier one. A running queue completes it
  // one frame after its last call's result, folding with `_resultEvaluator` (kept for later
  // batches too); an idle queue completes it in the next frame with the value it holds.
  std::shared_ptr<AsyncResult<T>> OnComplete(Evaluator _resultEvaluator) {
    auto result = std::make_shared<AsyncResult<T>>();
    state_->resultCallback = result;
    if (state_->queueEvaluating) {
      state_->resultEvaluator = std::move(_resultEvaluator);
    } else {
      CoroutineExtensions::StartGlobalCoroutine(CoroutineExtensions::NextFrameRoutine(
          [result, state = state_] { result->Complete(state->lastResult); }));
    }
    return result;
  }

  // Drops the calls not started yet and cancels the handed-out result.
  void Clear() {
    state_->callbacks.clear();
    if (state_->resultCallback) state_->resultCallback->Cancel();
  }

  bool queueEvaluating() const { return state_->queueEvaluating; }
  const T& lastResult() const { return state_->lastResult; }

 private:
  // Shared with the routines and callbacks in flight, which may outlive the queue object.
  struct State {
    std::deque<Call> callbacks;
    bool queueEvaluating = false;
    std::shared_ptr<AsyncResult<T>> resultCallback;
    bool firstItem = true;  // nothing folded yet in the life of the queue
    Evaluator resultEvaluator;
    T lastResult{};
  };

  static void StartNext(const std::shared_ptr<State>& state) {
    state->queueEvaluating = true;
    Call call = std::move(state->callbacks.front());
    state->callbacks.pop_front();
    call()->OnComplete([state](const T& value) { Fold(state, value); });
  }

  static void Fold(const std::shared_ptr<State>& state, const T& value) {
    if (!state->resultEvaluator || state->firstItem) {
      state->firstItem = false;
      state->lastResult = value;
    } else {
      state->lastResult = state->resultEvaluator(state->lastResult, value);
    }
    CoroutineExtensions::StartGlobalCoroutine(
        CoroutineExtensions::NextFrameRoutine([state] { Continue(state); }));
  }

  static void Continue(const std::shared_ptr<State>& state) {
    if (!state->callbacks.empty()) {
      StartNext(state);
      return;
    }
    state->queueEvaluating = false;
    if (state->resultCallback) state->resultCallback->Complete(state->lastResult);
  }

  std::shared_ptr<State> state_;
};

}  // namespace lm
