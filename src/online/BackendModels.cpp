#include "online/BackendModels.h"

#include "online/JsonFields.h"

namespace lm {
namespace {

std::string Text(const Json& o, const char* member) {
  return JsonFields::Text(o, member);
}

}  // namespace

Json BackendModels::ToJson(const EntityKey& key) {
  return {{"Id", key.Id}, {"Type", key.Type}};
}

Json BackendModels::ToJson(const SetObjectsRequest& request) {
  Json objects = Json::array();
  for (const SetObject& o : request.Objects)
    objects.push_back({{"ObjectName", o.ObjectName}, {"DataObject", o.DataObject}});
  Json body{{"Entity", ToJson(request.Entity)}, {"Objects", objects}};
  if (request.ExpectedProfileVersion)
    body["ExpectedProfileVersion"] = *request.ExpectedProfileVersion;
  return body;
}

std::optional<LoginResult> BackendModels::ReadLoginResult(const Json& data) {
  LoginResult r;
  r.PlayFabId = Text(data, "PlayFabId");
  r.SessionTicket = Text(data, "SessionTicket");
  if (r.PlayFabId.empty() || r.SessionTicket.empty()) return std::nullopt;
  r.NewlyCreated = JsonFields::Flag(data, "NewlyCreated");
  // Entity calls need the entity key and token; a log-in without them still signs in.
  const auto token = data.find("EntityToken");
  if (token != data.end() && token->is_object()) {
    r.EntityToken = Text(*token, "EntityToken");
    const auto entity = token->find("Entity");
    if (entity != token->end() && entity->is_object()) {
      r.Entity.Id = Text(*entity, "Id");
      r.Entity.Type = Text(*entity, "Type");
    }
  }
  return r;
}

std::optional<GetTitleDataResult> BackendModels::ReadTitleData(const Json& data) {
  GetTitleDataResult r;
  const auto it = data.find("Data");
  if (it == data.end() || it->is_null()) return r;
  if (!it->is_object()) return std::nullopt;
  auto& map = r.Data.emplace();
  for (const auto& [key, value] : it->items()) {
    if (value.is_string()) map[key] = value.get<std::string>();
  }
  return r;
}

std::optional<GetObjectsResponse> BackendModels::ReadObjects(const Json& data) {
  GetObjectsResponse r;
  r.ProfileVersion = JsonFields::Int(data, "ProfileVersion");
  const auto it = data.find("Objects");
  if (it == data.end() || it->is_null()) return r;
  if (!it->is_object()) return std::nullopt;
  for (const auto& [name, object] : it->items()) {
    if (!object.is_object()) return std::nullopt;
    ObjectResult o;
    o.ObjectName = name;
    const auto value = object.find("DataObject");
    if (value != object.end()) {
      o.DataObject = *value;
    } else if (const std::string escaped = Text(object, "EscapedDataObject"); !escaped.empty()) {
      o.DataObject = JsonReader::Parse(escaped).value_or(Json(escaped));
    }
    r.Objects[name] = std::move(o);
  }
  return r;
}

std::optional<SetObjectsResponse> BackendModels::ReadSetObjects(const Json& data) {
  return SetObjectsResponse{JsonFields::Int(data, "ProfileVersion")};
}

}  // namespace lm
