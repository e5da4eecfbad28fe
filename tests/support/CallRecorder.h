#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

namespace lm::test {

// Text fixed at compile time: the names and labels of a CallRecorder's operations.
template <size_t N>
struct CallName {
  constexpr CallName(const char (&text)[N]) {  // NOLINT(google-explicit-constructor)
    std::copy_n(text, N, chars);
  }
  constexpr std::string_view view() const { return {chars, N - 1}; }
  char chars[N];
};

// One operation of a CallRecorder: the name it is called by, what it takes (nothing, a bool, a
// std::string or a pointer to an object type) and the label its calls are written down with.
template <CallName Name, class Argument = void, CallName Label = Name>
struct Call {
  static constexpr std::string_view name = Name.view();
  static constexpr std::string_view label = Label.view();
  using Arg = Argument;
};

// A component that offers the operations `Calls` for calls by name and writes each call down as
// it comes: its label, then its argument when it has one ("down true", "OnBtnPick level",
// "start zone"). An argument of the wrong type is refused as by any component, unrecorded.
template <class... Calls>
class CallRecorder : public Component {
  LM_COMPONENT(CallRecorder, Component)

 public:
  static void DeclareMessages(MessageTable::Builder<CallRecorder>& m) {
    (m.Add(Calls::name, Handler<Calls>()), ...);
  }

  std::vector<std::string> calls;
  // How an object argument is written down, such as the value it holds at that moment; by its
  // name unless set.
  std::function<std::string(Object& argument)> describe;

  // How many calls were written down with `label`.
  int Count(std::string_view label) const {
    // A call's label is its text up to the space after the label's length (labels may hold
    // spaces, arguments follow one).
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [label](const auto& call) {
      return std::string_view(call).substr(0, call.find(' ', label.size())) == label;
    }));
  }

 private:
  template <class C>
  static constexpr auto Handler() {
    if constexpr (std::is_void_v<typename C::Arg>) {
      return &CallRecorder::Receive<C>;
    } else {
      return &CallRecorder::ReceiveWith<C>;
    }
  }

  template <class C>
  void Receive() {
    calls.emplace_back(C::label);
  }

  template <class C>
  void ReceiveWith(typename C::Arg argument) {
    using A = typename C::Arg;
    std::string text;
    if constexpr (std::is_same_v<A, bool>) {
      text = argument ? "true" : "false";
    } else if constexpr (std::is_same_v<A, std::string>) {
      text = argument;
    } else {
      static_assert(std::is_convertible_v<A, Object*>, "a bool, a std::string or an object");
      text = Describe(argument);
    }
    calls.push_back(std::string(C::label) + " " + text);
  }

  std::string Describe(Object* object) const {
    if (object == nullptr) return "none";
    if (describe) return describe(*object);
    if (const auto* o = dynamic_cast<const GameObject*>(object)) return o->name();
    return dynamic_cast<const Component&>(*object).name();
  }
};

}  // namespace lm::test
