#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/object/Object.h"

namespace lm {

// A reference to a game object or component that survives frames: it reads as none once the
// target's destruction has taken effect. Copies made while an Instantiate copies a tree point
// into the copy when the original pointed into the tree.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* target) {        // NOLINT(google-explicit-constructor)
    if (target != nullptr) handle_ = static_cast<const Object*>(target)->Handle();
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : Ref(other.Get()) {}  // NOLINT(google-explicit-constructor)

  Ref(const Ref& other) : handle_(HandleRemap::Resolve(other.handle_)) {}
  Ref(Ref&& other) noexcept = default;
  Ref& operator=(const Ref& other) = default;
  Ref& operator=(Ref&& other) noexcept = default;
  Ref& operator=(std::nullptr_t) {
    handle_.reset();
    return *this;
  }
  Ref& operator=(T* target) { return *this = Ref(target); }

  T* Get() const {
    Object* o = handle_ ? handle_->target : nullptr;
    return o == nullptr ? nullptr : static_cast<T*>(o);
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  // The target as a more derived type, or none when it is not one.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

  // Two references are equal when both read as none or both name the same living object.
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  std::shared_ptr<ObjectHandle> handle_;
};

}  // namespace lm
