#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace lm::localbackend {

// One request as the routes of an HttpRouter see it.
struct HttpRequest {
  std::string method;
  std::string path;
  std::string body;
  std::map<std::string, std::string> query;  // decoded; the first of repeated names
  std::vector<std::string> matches;          // the whole path, then the route pattern's groups
  std::vector<std::pair<std::string, std::string>> headers;

  // A request of `method` for a complete address ("http://host:port/path?query"): its path, its
  // decoded query and a Host header naming the address's host and port.
  static HttpRequest ForUrl(std::string method, const std::string& url);

  // The first value of the named header (whatever its case), empty when there is none.
  std::string Header(const std::string& name) const;
};

// The answer a route gives. Without a status it is 200.
struct HttpResponse {
  int status = 200;
  std::string body;
  std::string contentType;
  std::vector<std::pair<std::string, std::string>> headers;
  // When set, the answer announces this many bytes, sends only the body and drops the
  // connection: a transfer that breaks off.
  std::optional<size_t> announcedLength;

  void SetContent(std::string content, std::string type) {
    body = std::move(content);
    contentType = std::move(type);
  }
  void SetHeader(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
  }
  // The first value of the named header (whatever its case), empty when there is none.
  std::string Header(const std::string& name) const;
};

// Routes requests by method and path to their handlers, with no network of its own: the HTTP
// front and in-memory callers hand it requests alike. Routes are set before the first request;
// Dispatch may then run on many threads at once.
class HttpRouter {
 public:
  using Handler = std::function<void(const HttpRequest& request, HttpResponse& response)>;
  using Logger =
      std::function<void(const std::string& method, const std::string& path, int status)>;

  // `pattern` is a regular expression that the whole path matches.
  void Get(const std::string& pattern, Handler handler);
  void Post(const std::string& pattern, Handler handler);
  void Options(const std::string& pattern, Handler handler);
  // Sees every request first; when it answers (returns true) no route runs.
  void SetBeforeRouting(
      std::function<bool(const HttpRequest& request, HttpResponse& response)> check);
  // Sees every answer before it goes out, routed or not, and may add headers to it.
  void SetBeforeAnswer(Handler handler);
  // Told of every answer.
  void SetLogger(Logger logger);

  // Unless the before-routing check answers, answers with the first route of the request's
  // method whose pattern matches its path (404 when none does); then lets the before-answer
  // hook see the answer.
  void Dispatch(HttpRequest request, HttpResponse& response) const;

 private:
  void Finish(const HttpRequest& request, HttpResponse& response) const;

  struct Route {
    std::string method;
    std::regex pattern;
    Handler handler;
  };
  std::vector<Route> routes_;
  std::function<bool(const HttpRequest& request, HttpResponse& response)> beforeRouting_;
  Handler beforeAnswer_;
  Logger logger_;
};

// `text` as a query value, every byte but letters, digits and "-._~" as %XX.
std::string EscapeQueryValue(const std::string& text);

}  // namespace lm::localbackend
