#include "localbackend/RequestChecks.h"

#include <algorithm>
#include <cctype>

#include "localbackend/LocalBackendServer.h"
#include "localbackend/Reply.h"

namespace lm::localbackend {
namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// `text` is `name`, or `name` then ":" and digits.
bool NameWithPort(const std::string& text, const std::string& name) {
  if (name.empty() || text.compare(0, name.size(), name) != 0) return false;
  if (text.size() == name.size()) return true;
  return text[name.size()] == ':' && text.size() > name.size() + 1 &&
         std::all_of(text.begin() + static_cast<std::ptrdiff_t>(name.size()) + 1, text.end(),
                     [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The media type of a Content-Type header, without its parameters.
std::string MediaType(const std::string& header) {
  std::string type = Lower(header.substr(0, header.find(';')));
  type.erase(std::remove(type.begin(), type.end(), ' '), type.end());
  return type;
}

void Refusal(HttpResponse& response, int status, const std::string& why) {
  const Reply reply = Reply::Text(status, why);
  response.status = reply.status;
  response.SetContent(reply.body, reply.contentType);
}

}  // namespace

bool RequestChecks::IsLoopbackOrigin(const std::string& origin) {
  // Browsers write origins in lower case; any other spelling is not one of theirs.
  for (const char* name : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
    if (NameWithPort(origin, name)) return true;
  }
  return false;
}

bool RequestChecks::IsOwnHost(const std::string& hostHeader) const {
  const std::string lower = Lower(hostHeader);
  const std::string inMemory =
      std::string(LocalBackendServer::kInMemoryBaseUrl).substr(std::string("http://").size());
  for (const std::string& name : {std::string("127.0.0.1"), std::string("localhost"),
                                  std::string("[::1]"), inMemory, Lower(host)}) {
    if (NameWithPort(lower, name)) return true;
  }
  return false;
}

bool RequestChecks::Refuse(const HttpRequest& request, HttpResponse& response) const {
  if (request.path.size() > kMaxPathBytes) {
    Refusal(response, 414, "The path is too long");
  } else if (!IsOwnHost(request.Header("Host"))) {
    // A name of someone else's that resolves here: a page using it must not reach the backend.
    Refusal(response, 421, "This server does not answer for that host");
  } else if (const std::string origin = request.Header("Origin");
             !origin.empty() && !IsLoopbackOrigin(origin)) {
    Refusal(response, 403, "Pages of other origins may not call this server");
  } else if (request.body.size() > LocalBackendServer::kMaxBodyBytes) {
    Refusal(response, 413, "The body is too large");
  } else if (request.method == "POST" &&
             MediaType(request.Header("Content-Type")) != "application/json") {
    // A page may post other types without asking first; JSON it must ask for.
    Refusal(response, 415, "Bodies must be application/json");
  } else if (!development && request.path.rfind("/Dev/", 0) == 0) {
    Refusal(response, 404, "");
  } else {
    return false;
  }
  return true;
}

}  // namespace lm::localbackend
