#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"

namespace lm {

// Safe reads of answer members: the wrong kind of value, or none, gives the empty default.
class JsonFields {
 public:
  static std::string Text(const Json& o, const char* member) {
    if (!o.is_object()) return {};
    const auto it = o.find(member);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
  }
  static int Int(const Json& o, const char* member, int otherwise = 0) {
    if (!o.is_object()) return otherwise;
    const auto it = o.find(member);
    return it != o.end() && it->is_number_integer() ? it->get<int>() : otherwise;
  }
  static bool Flag(const Json& o, const char* member) {
    if (!o.is_object()) return false;
    const auto it = o.find(member);
    return it != o.end() && it->is_boolean() && it->get<bool>();
  }
  // The "data" object of a backend answer's body; an empty object when there is none.
  static Json Data(const std::string& body) {
    const std::optional<Json> json = JsonReader::Parse(body);
    if (!json || !json->is_object()) return Json::object();
    const auto it = json->find("data");
    return it != json->end() && it->is_object() ? *it : Json::object();
  }
};

}  // namespace lm
