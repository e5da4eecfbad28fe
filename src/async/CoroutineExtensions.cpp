#include "async/CoroutineExtensions.h"

#include <algorithm>

#include "async/GlobalCoroutinesBehaviour.h"
#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"

namespace lm {

Ref<GlobalCoroutinesBehaviour> CoroutineExtensions::globalCoroutineBehaviour;

namespace {

Component& Owner(Component* owner) {
  if (owner == nullptr) throw ArgumentNullError("Owner component cannot be null", "owner");
  return *owner;
}

}  // namespace

Routine CoroutineExtensions::DelayedCallbackRoutine(float _time, Action _callback) {
  co_await WaitForSeconds(_time);
  if (_callback) _callback();
}

Routine CoroutineExtensions::NextFrameRoutine(Action _callback) {
  co_await lm::NextFrame();
  if (_callback) _callback();
}

Routine CoroutineExtensions::TransitionCallbackRoutine(float _time, Progress _callback,
                                                       Action _onComplete) {
  float elapsed = 0.0f;
  for (;;) {
    elapsed += Time::deltaTime();
    if (elapsed >= _time) {
      if (_callback) _callback(1.0f);
      if (_onComplete) _onComplete();
      co_return;
    }
    if (_callback) _callback(_time == 0.0f ? 0.0f : std::clamp(elapsed / _time, 0.0f, 1.0f));
    co_await lm::NextFrame();
  }
}

Routine CoroutineExtensions::TransitionLoopCallbackRoutine(float _time, Progress _callback) {
  for (;;)
    co_await TransitionCallbackRoutine(_time, _callback, nullptr);
}

Routine CoroutineExtensions::ConditionCallbackRoutine(Condition _conditionCallback,
                                                      Action _completeCallback) {
  while (!_conditionCallback())
    co_await lm::NextFrame();
  if (_completeCallback) _completeCallback();
}

Routine CoroutineExtensions::WaitAllRoutine(Action _callback, Yields _yields) {
  co_await lm::NextFrame();
  const auto anyWaiting = [&] {
    return std::any_of(_yields.begin(), _yields.end(),
                       [](const auto& y) { return y && y->keepWaiting(); });
  };
  while (anyWaiting())
    co_await lm::NextFrame();
  if (_callback) _callback();
}

Routine CoroutineExtensions::WaitEndFrameRoutine(Action _callback) {
  co_await WaitForEndOfFrame();
  if (_callback) _callback();
}

Coroutine CoroutineExtensions::DelayedCallback(Component* owner, float _time, Action _callback) {
  return Owner(owner).StartCoroutine(DelayedCallbackRoutine(_time, std::move(_callback)));
}

Coroutine CoroutineExtensions::NextFrame(Component* owner, Action _callback) {
  return Owner(owner).StartCoroutine(NextFrameRoutine(std::move(_callback)));
}

Coroutine CoroutineExtensions::TransitionCallback(Component* owner, float _time, Progress _callback,
                                                  Action _onComplete) {
  Component& o = Owner(owner);
  if (!o.gameObject().activeInHierarchy()) o.gameObject().SetActive(true);
  return o.StartCoroutine(
      TransitionCallbackRoutine(_time, std::move(_callback), std::move(_onComplete)));
}

Coroutine CoroutineExtensions::TransitionLoopCallback(Component* owner, float _time,
                                                      Progress _callback) {
  return Owner(owner).StartCoroutine(TransitionLoopCallbackRoutine(_time, std::move(_callback)));
}

Coroutine CoroutineExtensions::ConditionCallback(Component* owner, Condition _conditionCallback,
                                                 Action _completeCallback) {
  if (!_conditionCallback) {
    throw ArgumentNullError("Condition callback cannot be null", "_conditionCallback");
  }
  return Owner(owner).StartCoroutine(
      ConditionCallbackRoutine(std::move(_conditionCallback), std::move(_completeCallback)));
}

Coroutine CoroutineExtensions::WaitAll(Component* owner, Action _callback, Yields _yields) {
  return Owner(owner).StartCoroutine(WaitAllRoutine(std::move(_callback), std::move(_yields)));
}

Coroutine CoroutineExtensions::StartGlobalCoroutine(Routine routine) {
  if (!globalCoroutineBehaviour) {
    GameObject* host = CreateGameObject("[Global Coroutines]");
    globalCoroutineBehaviour = host->AddComponent<GlobalCoroutinesBehaviour>();
    DontDestroyOnLoad(*host);
  }
  return globalCoroutineBehaviour->StartCoroutine(std::move(routine));
}

void CoroutineExtensions::StopGlobalCoroutine(const Coroutine& handle) {
  if (globalCoroutineBehaviour) globalCoroutineBehaviour->StopCoroutine(handle);
}

void CoroutineExtensions::StopAllGlobalCoroutines() {
  if (globalCoroutineBehaviour) globalCoroutineBehaviour->StopAllCoroutines();
}

}  // namespace lm
