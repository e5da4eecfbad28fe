#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"
#include "online/BackendClient.h"
#include "online/EntityKey.h"

namespace lm {

// Changes one object of an entity's profile by reading it, changing it and writing it back with
// the profile version it was read at. When another writer came first (the backend's version
// conflict), it reads the object again, applies the same change to what it finds and writes
// again, at most kRetries times, so that neither writer's change is lost.
class EntityObjectUpdate {
 public:
  static constexpr int kRetries = 3;
  // Changes the object in place (null when the profile has none); false leaves it unwritten
  // and ends the update with an error.
  using Change = std::function<bool(Json& object)>;
  // The object as last read and the profile version it was read at.
  struct Snapshot {
    int profileVersion = 0;
    Json object;
  };
  // Gets the object as written and the profile version the write made.
  using OnSaved = std::function<void(const Snapshot& written)>;

  // Starts the update; with `known`, the first write goes out from it without a read. Exactly
  // one of the two handlers runs, unless the client goes first.
  static void Run(BackendClient& client, EntityKey entity, std::string objectName, Change change,
                  std::optional<Snapshot> known, OnSaved onSaved,
                  BackendClient::ErrorHandler onError);

  // Whether the backend refused a write because the profile changed since it was read.
  static bool IsConflict(const BackendError& error);
};

}  // namespace lm
