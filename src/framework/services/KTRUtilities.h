#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/JsonReader.h"

namespace lm {

template <class Key>
class KTROrderedDictionary;
using KTRDictionary = KTROrderedDictionary<std::string>;
using KTRByteDictionary = KTROrderedDictionary<uint8_t>;
struct KTRList;

// A value of a dictionary-and-list tree: nothing, a flag, a whole number, a float, a text, a
// container, or any other object the tree only holds. Containers are held by reference, so two
// trees can share one; a null container is an empty value.
using KTRValue = std::variant<std::monostate, bool, int64_t, double, std::string,
                              std::shared_ptr<KTRDictionary>, std::shared_ptr<KTRByteDictionary>,
                              std::shared_ptr<KTRList>, std::shared_ptr<const void>>;

// A dictionary that keeps its keys in the order they were first added.
template <class Key>
class KTROrderedDictionary final {
 public:
  using Entry = std::pair<Key, KTRValue>;

  // Replaces the value of a key it has, else adds the pair at the end.
  void Set(Key key, KTRValue value) {
    if (KTRValue* held = Find(key)) {
      *held = std::move(value);
    } else {
      entries_.emplace_back(std::move(key), std::move(value));
    }
  }
  KTRValue* Find(const Key& key) {
    for (Entry& e : entries_) {
      if (e.first == key) return &e.second;
    }
    return nullptr;
  }
  const KTRValue* Find(const Key& key) const {
    for (const Entry& e : entries_) {
      if (e.first == key) return &e.second;
    }
    return nullptr;
  }
  const std::vector<Entry>& entries() const { return entries_; }
  size_t size() const { return entries_.size(); }

 private:
  std::vector<Entry> entries_;
};

struct KTRList final {
  std::vector<KTRValue> items;
};

// Deep copies of such trees, so that a caller can change a copy without touching the source.
// Nested text-keyed dictionaries and lists are copied again; nested byte-keyed dictionaries are
// copied only inside a byte-keyed copy and shared otherwise; every other value is put into the
// copy as it is.
class KTRUtilities {
 public:
  static std::shared_ptr<KTRDictionary> CopyDictionary(const KTRDictionary& source);
  static std::shared_ptr<KTRByteDictionary> CopyDictionary(const KTRByteDictionary& source);
  static std::shared_ptr<KTRList> CopyList(const KTRList& source);

  // The tree of a value that JsonReader read: objects become text-keyed dictionaries (in the
  // reader's key order), arrays lists, null an empty value.
  static KTRValue FromJson(const Json& json);
};

}  // namespace lm
