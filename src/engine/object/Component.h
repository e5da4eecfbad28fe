#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Messages.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace lm {

class Camera;
class Collider;
class Coroutine;
class Routine;
class GameObject;
class Transform;

// Run-time type of a component class: its name and its base, for calls by name that also reach
// derived types. Declared for each class by LM_COMPONENT.
struct ComponentType {
  std::string_view name;
  const ComponentType* base;
  MessageTable messages;
  // The per-frame hooks this type turned out not to have: its new components skip them.
  mutable uint8_t idleHooks = 0;
};

// Base of all behaviours. Every hook is optional; the engine calls them at the moments of the
// frame described in docs/ARCHITECTURE.md ("Objects and components", "The frame").
class Component : public Object {
 public:
  ~Component() override;

  static const ComponentType& StaticType();
  virtual const ComponentType& GetType() const { return StaticType(); }
  // A copy of this component for Instantiate; each component type is copyable.
  virtual std::unique_ptr<Component> Clone() const = 0;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  // Behaviours with `enabled` false get no Update/FixedUpdate/LateUpdate (routines go on).
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy, and not yet destroyed.
  bool isActiveAndEnabled() const;

  // The first component of this object (itself included) that is a T, or none.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : ObjectComponents()) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }

  // Frame routines owned by this component: they stop when its object is deactivated or
  // destroyed. The first step runs inside the call. A name lets StopCoroutine(name) find it.
  Coroutine StartCoroutine(Routine routine, std::string name = {});
  void StopCoroutine(const Coroutine& routine);
  void StopCoroutine(std::string_view name);
  void StopAllCoroutines();
  // Calls the operation `name` (offered for calls by name) after `seconds` of scaled game time.
  void Invoke(std::string name, float seconds);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

 protected:
  Component() = default;
  Component(const Component& other);

  // Hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  // The per-frame hooks mark themselves idle when a type does not override them, so the frame
  // loop stops calling them (call Component's own versions only from the engine).
  virtual void Update() { MarkIdle(kIdleUpdate); }
  virtual void FixedUpdate() { MarkIdle(kIdleFixedUpdate); }
  virtual void LateUpdate() { MarkIdle(kIdleLateUpdate); }
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnPostRender(Camera& camera) { (void)camera; }
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class ObjectStore;
  friend class Engine;
  friend struct ComponentHooks;

  // For the engine's own lists of components (renderers, cameras): a component joins just before
  // its OnEnable and leaves just after its OnDisable, whatever a derived type does in those.
  virtual void JoinScene() {}
  virtual void LeaveScene() {}

  const std::vector<std::unique_ptr<Component>>& ObjectComponents() const;
  void MarkIdle(uint8_t hook) {
    idleHooks_ |= hook;
    GetType().idleHooks |= hook;
  }

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable was called and OnDisable not yet
  bool startQueued_ = false;     // waits in the engine's list for its Start
  static constexpr uint8_t kIdleUpdate = 1;
  static constexpr uint8_t kIdleFixedUpdate = 2;
  static constexpr uint8_t kIdleLateUpdate = 4;
  uint8_t idleHooks_ = 0;
};

// Declares the type of an abstract base of components (one with pure virtual operations) and
// its base, leaving the copy to the concrete classes.
#define LM_ABSTRACT_COMPONENT(Self, Base)                                               \
 public:                                                                                \
  using Super [[maybe_unused]] = Base;                                                  \
  static const ::lm::ComponentType& StaticType() {                                      \
    static const ::lm::ComponentType type = ::lm::MakeComponentType<Self, Base>(#Self); \
    return type;                                                                        \
  }                                                                                     \
  const ::lm::ComponentType& GetType() const override {                                 \
    return StaticType();                                                                \
  }                                                                                     \
                                                                                        \
 public:

// Declares the component's type, its base and its copy for Instantiate. Put it first in the
// class body. A class may also declare
//   static void DeclareMessages(MessageTable::Builder<Self>& m) { m.Add("Name", &Self::Name); }
// to offer operations for calls by name.
#define LM_COMPONENT(Self, Base)                            \
  LM_ABSTRACT_COMPONENT(Self, Base)                         \
  std::unique_ptr<::lm::Component> Clone() const override { \
    return std::make_unique<Self>(*this);                   \
  }                                                         \
                                                            \
 public:

template <class T, class Base>
ComponentType MakeComponentType(std::string_view name) {
  ComponentType type{name, &Base::StaticType(), {}, 0};
  if constexpr (requires(MessageTable::Builder<T> & b) { T::DeclareMessages(b); }) {
    MessageTable::Builder<T> builder(type.messages);
    T::DeclareMessages(builder);
  }
  return type;
}

}  // namespace lm
