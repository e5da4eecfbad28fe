// Requests of fuzzed bytes through the local backend's request handler, a few in a row against
// one fresh backend, so that later ones can use what earlier ones signed in. The handler must
// never crash, answer with a real HTTP status, give JSON wherever it says JSON, and never let a
// page of another origin read an answer.
//
// Input: requests separated by a line "--". Each is "METHOD URL", then "Name: value" header
// lines, then an empty line and the body. In each, $TICKET, $TOKEN and $ENTITY stand for the
// session of the last log-in that succeeded, $KEY and $TAGKEY for the lookup and add-tag
// functions' keys, $APPLE for an Apple identity token and $GOOGLE for a Google server auth code
// of the backend's own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <localbackend/LocalBackendServer.h>
#include <localbackend/LocalScenarios.h>
#include <localbackend/TransferService.h>
#include <nlohmann/json.hpp>

namespace {

using lm::localbackend::HttpRequest;
using lm::localbackend::HttpResponse;
using lm::localbackend::LocalBackendServer;

constexpr int kMaxRequests = 4;

struct Session {
  std::string ticket;
  std::string token;
  std::string entity;
};

void Replace(std::string& text, const std::string& name, const std::string& value) {
  for (size_t at = text.find(name); at != std::string::npos;
       at = text.find(name, at + value.size()))
    text.replace(at, name.size(), value);
}

HttpRequest Read(std::string text) {
  const size_t headEnd = std::min(text.find("\n\n"), text.size());
  std::string head = text.substr(0, headEnd);
  const size_t lineEnd = std::min(head.find('\n'), head.size());
  const std::string first = head.substr(0, lineEnd);
  const size_t space = std::min(first.find(' '), first.size());
  HttpRequest request = HttpRequest::ForUrl(first.substr(0, space),
                                            space < first.size() ? first.substr(space + 1) : "");
  size_t at = lineEnd + 1;
  while (at < head.size()) {
    const size_t end = std::min(head.find('\n', at), head.size());
    const std::string line = head.substr(at, end - at);
    const size_t colon = line.find(':');
    if (colon != std::string::npos) {
      const size_t value = std::min(line.find_first_not_of(' ', colon + 1), line.size());
      request.headers.emplace_back(line.substr(0, colon), line.substr(value));
    }
    at = end + 1;
  }
  if (headEnd + 2 <= text.size()) request.body = text.substr(headEnd + 2);
  return request;
}

void Check(const HttpRequest& request, const HttpResponse& response, Session& session) {
  if (response.status < 100 || response.status > 599) std::abort();
  const std::string allowed = response.Header("Access-Control-Allow-Origin");
  const bool loopback = allowed.rfind("http://127.0.0.1", 0) == 0 ||
                        allowed.rfind("http://localhost", 0) == 0 ||
                        allowed.rfind("http://[::1]", 0) == 0;
  if (!allowed.empty() && (allowed != request.Header("Origin") || !loopback)) std::abort();
  if (response.contentType != "application/json" || response.announcedLength) return;
  const nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
  if (answer.is_discarded()) std::abort();
  if (response.status != 200 || !answer.contains("data")) return;
  const nlohmann::json& data = answer["data"];
  if (data.is_object() && data.contains("SessionTicket")) {
    session.ticket = data.value("SessionTicket", "");
    session.token = data["EntityToken"].value("EntityToken", "");
    session.entity = data["EntityToken"]["Entity"].value("Id", "");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LocalBackendServer server;
  lm::localbackend::LocalScenarios::Seed(server.backend(), "transfer");
  using lm::localbackend::TransferService;
  const std::string key = server.backend().FunctionKey(TransferService::kLookup);
  const std::string tagKey = server.backend().FunctionKey(TransferService::kAddTag);
  const std::string apple = server.backend().IssueAppleToken(server.backend().DevAppleUser());
  const std::string google = server.backend().IssueGoogleAuthCode("g-fuzz");
  Session session;
  const std::string input(reinterpret_cast<const char*>(data), size);
  size_t at = 0;
  for (int n = 0; n < kMaxRequests && at <= input.size(); ++n) {
    const size_t end = std::min(input.find("\n--\n", at), input.size());
    std::string text = input.substr(at, end - at);
    at = end + 4;
    Replace(text, "$TICKET", session.ticket);
    Replace(text, "$TOKEN", session.token);
    Replace(text, "$ENTITY", session.entity);
    Replace(text, "$TAGKEY", lm::localbackend::EscapeQueryValue(tagKey));
    Replace(text, "$KEY", lm::localbackend::EscapeQueryValue(key));
    Replace(text, "$APPLE", apple);
    Replace(text, "$GOOGLE", google);
    const HttpRequest request = Read(std::move(text));
    HttpResponse response;
    server.Handle(request, response);
    Check(request, response, session);
  }
  return 0;
}
