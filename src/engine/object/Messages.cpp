#include "engine/object/Messages.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

namespace lm {

const MessageTable::Entry* MessageTable::Find(std::string_view name) const {
  const auto it = entries_.find(std::string(name));
  return it == entries_.end() ? nullptr : &it->second;
}

void MessageTable::Set(std::string_view name, Entry entry) {
  entries_.insert_or_assign(std::string(name), std::move(entry));
}

namespace {

// The most derived declaration of `name` along the component's type chain.
const MessageTable::Entry* FindOperation(const Component& c, std::string_view name) {
  for (const ComponentType* t = &c.GetType(); t != nullptr; t = t->base) {
    if (const auto* entry = t->messages.Find(name)) return entry;
  }
  return nullptr;
}

bool Call(Component& c, const MessageTable::Entry& entry, std::string_view name,
          const MessageArg& arg) {
  if (!entry.takesArgument) return entry.call(c, arg);
  if (!entry.call(c, arg)) {
    Debug::LogError(fmt::format(
        "Failed to call function {0} of class {1}: the argument does not fit its parameter", name,
        c.GetType().name));
  }
  return true;
}

}  // namespace

void SendMessage(GameObject& target, std::string_view name, const MessageArg& arg,
                 Receiver receiver) {
  if (!target.activeInHierarchy()) return;
  bool received = false;
  // Operations may add or remove components; walk a snapshot of references.
  for (const Ref<Component>& ref : target.ComponentRefs()) {
    Component* c = ref.Get();
    if (c == nullptr) continue;
    if (const auto* entry = FindOperation(*c, name)) {
      received = Call(*c, *entry, name, arg) || received;
    }
  }
  if (!received && receiver == Receiver::Required) {
    Debug::LogError(fmt::format("SendMessage {0} has no receiver! (on {1})", name, target.name()));
  }
}

bool SendMessageToComponent(Component& target, std::string_view name, const MessageArg& arg) {
  const auto* entry = FindOperation(target, name);
  if (entry == nullptr) {
    Debug::LogError(fmt::format("Trying to call {0} on {1}, which has no such operation", name,
                                target.GetType().name));
    return false;
  }
  return Call(target, *entry, name, arg);
}

}  // namespace lm
