#include "framework/services/KTRUtilities.h"

#include <nlohmann/json.hpp>

namespace lm {
namespace {

// A copy of one nested value; byte-keyed dictionaries are copied only when asked.
KTRValue CopyValue(const KTRValue& value, bool copyByteKeyed) {
  if (const auto* d = std::get_if<std::shared_ptr<KTRDictionary>>(&value)) {
    if (*d) return KTRUtilities::CopyDictionary(**d);
  } else if (const auto* b = std::get_if<std::shared_ptr<KTRByteDictionary>>(&value)) {
    if (*b && copyByteKeyed) return KTRUtilities::CopyDictionary(**b);
  } else if (const auto* l = std::get_if<std::shared_ptr<KTRList>>(&value)) {
    if (*l) return KTRUtilities::CopyList(**l);
  }
  return value;
}

template <class Key>
std::shared_ptr<KTROrderedDictionary<Key>> CopyEntries(const KTROrderedDictionary<Key>& source,
                                                       bool copyByteKeyed) {
  auto copy = std::make_shared<KTROrderedDictionary<Key>>();
  for (const auto& [key, value] : source.entries())
    copy->Set(key, CopyValue(value, copyByteKeyed));
  return copy;
}

}  // namespace

std::shared_ptr<KTRDictionary> KTRUtilities::CopyDictionary(const KTRDictionary& source) {
  return CopyEntries(source, false);
}

std::shared_ptr<KTRByteDictionary> KTRUtilities::CopyDictionary(const KTRByteDictionary& source) {
  return CopyEntries(source, true);
}

std::shared_ptr<KTRList> KTRUtilities::CopyList(const KTRList& source) {
  auto copy = std::make_shared<KTRList>();
  copy->items.reserve(source.items.size());
  for (const KTRValue& value : source.items)
    copy->items.push_back(CopyValue(value, false));
  return copy;
}

KTRValue KTRUtilities::FromJson(const Json& json) {
  switch (json.type()) {
    case Json::value_t::object: {
      auto dictionary = std::make_shared<KTRDictionary>();
      for (const auto& [key, value] : json.items())
        dictionary->Set(key, FromJson(value));
      return dictionary;
    }
    case Json::value_t::array: {
      auto list = std::make_shared<KTRList>();
      for (const Json& value : json)
        list->items.push_back(FromJson(value));
      return list;
    }
    case Json::value_t::string:
      return json.get<std::string>();
    case Json::value_t::boolean:
      return json.get<bool>();
    case Json::value_t::number_integer:
      return json.get<int64_t>();
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return json.get<double>();
    default:
      return {};
  }
}

}  // namespace lm
