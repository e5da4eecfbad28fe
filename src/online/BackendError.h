#pragma once

#include <map>
#include <string>
#include <vector>

namespace lm {

// Numbers of the backend's published error-code list that the game acts on, and the codes the
// client gives failures that brought no usable answer.
namespace BackendErrorCode {
inline constexpr int UnknownError = 1;
inline constexpr int ConnectionError = 2;  // no answer: refused, cut off or timed out
inline constexpr int JsonParseError = 3;   // an answer that is not the backend's JSON
inline constexpr int InvalidParams = 1000;
inline constexpr int AccountNotFound = 1001;
inline constexpr int AccountBanned = 1002;
inline constexpr int InvalidUsernameOrPassword = 1003;
inline constexpr int NotAuthenticated = 1074;
inline constexpr int ServiceUnavailable = 1123;
inline constexpr int ConcurrentEditError = 1133;
inline constexpr int AccountDeleted = 1322;
inline constexpr int EntityProfileVersionMismatch = 1352;
}  // namespace BackendErrorCode

// A failed backend call: the backend's error answer (HTTP code and status, the error's number
// and symbolic name, its message and per-field details), or what the client found when no
// usable answer came.
struct BackendError {
  int httpCode = 0;  // 0 when no answer arrived
  std::string httpStatus;
  int code = BackendErrorCode::UnknownError;
  std::string name = "UnknownError";
  std::string message;
  std::map<std::string, std::vector<std::string>> details;
  std::string apiEndpoint;  // the call that failed, such as "/Client/LoginWithEmailAddress"

  // The details as one text, "Field: first message, second message; OtherField: ..."; empty
  // when there are none.
  std::string DetailsText() const;
  // The call, the message and the details in one text.
  std::string GenerateErrorReport() const;
  // True when the backend itself answered with this error (not a lost or garbled answer).
  bool IsBackendAnswer() const;
};

}  // namespace lm
