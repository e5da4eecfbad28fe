#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>

namespace lm {

class Component;
class Object;

// The argument of a call by name: none, a bool, a float, a text, or an object (a game object or
// a component, valid for the call only).
using MessageArg = std::variant<std::monostate, bool, float, std::string, Object*>;

enum class Receiver { Required, NotRequired };

// The operations a component type offers for calls by name.
class MessageTable {
 public:
  struct Entry {
    // Calls the operation; false when the argument does not fit its parameter.
    std::function<bool(Component&, const MessageArg&)> call;
    bool takesArgument = false;
  };

  template <class T>
  class Builder {
   public:
    explicit Builder(MessageTable& table) : table_(table) {}

    void Add(std::string_view name, void (T::*fn)()) {
      table_.Set(name, {[fn](Component& c, const MessageArg&) {
                          (static_cast<T&>(c).*fn)();
                          return true;
                        },
                        false});
    }
    template <class A>
    void Add(std::string_view name, void (T::*fn)(A)) {
      using Arg = std::remove_cvref_t<A>;
      table_.Set(name, {[fn](Component& c, const MessageArg& arg) {
                          if constexpr (std::is_pointer_v<Arg>) {
                            using Target = std::remove_pointer_t<Arg>;
                            if (const auto* o = std::get_if<Object*>(&arg)) {
                              auto* target = *o == nullptr ? nullptr : dynamic_cast<Target*>(*o);
                              if (*o != nullptr && target == nullptr) return false;
                              (static_cast<T&>(c).*fn)(target);
                              return true;
                            }
                            return false;
                          } else {
                            if (const auto* v = std::get_if<Arg>(&arg)) {
                              (static_cast<T&>(c).*fn)(*v);
                              return true;
                            }
                            return false;
                          }
                        },
                        true});
    }

   private:
    MessageTable& table_;
  };

  const Entry* Find(std::string_view name) const;

 private:
  void Set(std::string_view name, Entry entry);
  std::unordered_map<std::string, Entry> entries_;
};

class GameObject;

// Calls `name` on every component of `target` whose type (or a base of it) offers it.
// A required call that reaches nobody logs an error; a not-required one is dropped silently.
// An operation with a parameter called without a fitting argument logs an error and is skipped.
void SendMessage(GameObject& target, std::string_view name, const MessageArg& arg = {},
                 Receiver receiver = Receiver::Required);
// Calls `name` on one component only (delayed calls use this).
bool SendMessageToComponent(Component& target, std::string_view name, const MessageArg& arg = {});

}  // namespace lm
