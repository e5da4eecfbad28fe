#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/routines/Routine.h"

namespace lm {

class Component;
class GlobalCoroutinesBehaviour;
class WaitInstruction;

// Ready-made frame routines. Each builder (…Routine) only creates the routine; each starter
// starts it on an owner component, so that it lives and dies with the owner's object. Routines
// without an owner of their own run on the global host "[Global Coroutines]".
class CoroutineExtensions {
 public:
  using Action = std::function<void()>;
  using Progress = std::function<void(float)>;
  using Condition = std::function<bool()>;
  using Yields = std::vector<std::shared_ptr<const WaitInstruction>>;

  static Ref<GlobalCoroutinesBehaviour> globalCoroutineBehaviour;

  // Builders.
  static Routine DelayedCallbackRoutine(float _time, Action _callback);
  static Routine NextFrameRoutine(Action _callback);
  static Routine TransitionCallbackRoutine(float _time, Progress _callback, Action _onComplete);
  static Routine TransitionLoopCallbackRoutine(float _time, Progress _callback);
  static Routine ConditionCallbackRoutine(Condition _conditionCallback, Action _completeCallback);
  static Routine WaitAllRoutine(Action _callback, Yields _yields);
  static Routine WaitEndFrameRoutine(Action _callback);

  // Starters. The owner must be given (an ArgumentNullError otherwise).
  static Coroutine DelayedCallback(Component* owner, float _time, Action _callback);
  static Coroutine NextFrame(Component* owner, Action _callback);
  // Activates the owner's object first when it is inactive, itself or through a parent.
  static Coroutine TransitionCallback(Component* owner, float _time, Progress _callback,
                                      Action _onComplete);
  static Coroutine TransitionLoopCallback(Component* owner, float _time, Progress _callback);
  // An empty condition is an ArgumentNullError ("_conditionCallback"); nothing starts.
  static Coroutine ConditionCallback(Component* owner, Condition _conditionCallback,
                                     Action _completeCallback);
  static Coroutine WaitAll(Component* owner, Action _callback, Yields _yields);

  // The global host, made on first use and kept across scene loads.
  static Coroutine StartGlobalCoroutine(Routine routine);
  static void StopGlobalCoroutine(const Coroutine& handle);
  static void StopAllGlobalCoroutines();
};

}  // namespace lm
