#pragma once

#include <optional>
#include <utility>

#include "online/BackendError.h"

namespace lm {

// The base of the results the backend wrapper handles: an error, or none when the call worked.
class PlayFabResponse {
 public:
  PlayFabResponse() = default;
  explicit PlayFabResponse(BackendError error) : error_(std::move(error)) {}
  virtual ~PlayFabResponse() = default;

  const std::optional<BackendError>& Error() const { return error_; }
  bool WasSuccessful() const { return !error_; }

 private:
  std::optional<BackendError> error_;
};

// A log-in's outcome. Built from flags it has no error, so (false, false) still reports
// WasSuccessful: the log-in outcome itself is `Successful`.
class PlayFabLoginResult : public PlayFabResponse {
 public:
  PlayFabLoginResult() = default;
  PlayFabLoginResult(bool _successful, bool _newUser)
      : Successful(_successful), NewUser(_newUser) {}
  explicit PlayFabLoginResult(BackendError error) : PlayFabResponse(std::move(error)) {}

  bool Successful = false;
  bool NewUser = false;
};

}  // namespace lm
