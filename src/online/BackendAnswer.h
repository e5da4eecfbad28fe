#pragma once

#include <string>
#include <variant>

#include "engine/core/JsonReader.h"
#include "engine/net/WebRequest.h"
#include "online/BackendError.h"

namespace lm {

// Reads an answer of the backend's client API: the envelope {"code": 200, "status": "OK",
// "data": {...}} gives its data object; the error shape gives a BackendError with the backend's
// code, name, message and details. A transfer that failed (no answer, a time-out, a cut-off or
// oversize answer) is an error named by its kind before any body is read, whatever status came;
// an empty or non-JSON body, or JSON of any other shape, is an error too, so that every call
// ends in one of its two handlers.
class BackendAnswer {
 public:
  using Outcome = std::variant<Json, BackendError>;

  static Outcome Read(const std::string& apiEndpoint, const WebResponse& response);
};

}  // namespace lm
