#include "online/EntityObjectUpdate.h"

#include <memory>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "online/BackendError.h"
#include "online/BackendModels.h"

namespace lm {
namespace {

// One update in flight; the handlers it gives the client keep it alive.
struct Update : std::enable_shared_from_this<Update> {
  BackendClient& client;
  EntityKey entity;
  std::string objectName;
  EntityObjectUpdate::Change change;
  EntityObjectUpdate::OnSaved onSaved;
  BackendClient::ErrorHandler onError;
  int retries = 0;

  Update(BackendClient& c, EntityKey e, std::string name, EntityObjectUpdate::Change ch,
         EntityObjectUpdate::OnSaved saved, BackendClient::ErrorHandler failed)
      : client(c),
        entity(std::move(e)),
        objectName(std::move(name)),
        change(std::move(ch)),
        onSaved(std::move(saved)),
        onError(std::move(failed)) {}

  void Fail(const BackendError& error) const {
    if (onError) onError(error);
  }

  void Read() {
    client.GetObjects(
        {entity},
        [self = shared_from_this()](const GetObjectsResponse& r) {
          const auto it = r.Objects.find(self->objectName);
          self->Write({r.ProfileVersion, it == r.Objects.end() ? Json() : it->second.DataObject});
        },
        [self = shared_from_this()](const BackendError& e) { self->Fail(e); });
  }

  void Write(EntityObjectUpdate::Snapshot snapshot) {
    Json object = std::move(snapshot.object);
    if (!change(object)) {
      BackendError e;
      e.name = "UnexpectedObject";
      e.message = fmt::format("The {} object is not one this change can be made to", objectName);
      e.apiEndpoint = "/Object/SetObjects";
      Fail(e);
      return;
    }
    client.SetObjects(
        {entity, {{objectName, object}}, snapshot.profileVersion},
        [self = shared_from_this(), object](const SetObjectsResponse& r) {
          if (self->onSaved) self->onSaved({r.ProfileVersion, object});
        },
        [self = shared_from_this()](const BackendError& e) {
          if (!EntityObjectUpdate::IsConflict(e) || self->retries == EntityObjectUpdate::kRetries) {
            self->Fail(e);
            return;
          }
          ++self->retries;
          Debug::Log(fmt::format("{} changed meanwhile; reading it again (retry {} of {})",
                                 self->objectName, self->retries, EntityObjectUpdate::kRetries));
          self->Read();
        });
  }
};

}  // namespace

void EntityObjectUpdate::Run(BackendClient& client, EntityKey entity, std::string objectName,
                             Change change, std::optional<Snapshot> known, OnSaved onSaved,
                             BackendClient::ErrorHandler onError) {
  const auto update =
      std::make_shared<Update>(client, std::move(entity), std::move(objectName), std::move(change),
                               std::move(onSaved), std::move(onError));
  if (known) {
    update->Write(std::move(*known));
  } else {
    update->Read();
  }
}

bool EntityObjectUpdate::IsConflict(const BackendError& error) {
  return error.code == BackendErrorCode::EntityProfileVersionMismatch ||
         error.code == BackendErrorCode::ConcurrentEditError;
}

}  // namespace lm
