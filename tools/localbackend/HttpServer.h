#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lm::localbackend {

// One request as the routes of an HttpServer see it.
struct HttpRequest {
  std::string method;
  std::string path;
  std::string body;
  std::map<std::string, std::string> query;  // decoded; the first of repeated names
  std::vector<std::string> matches;          // the whole path, then the route pattern's groups
  std::vector<std::pair<std::string, std::string>> headers;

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
};

// An HTTP (or HTTPS) server on 127.0.0.1 that answers from its routes in threads of its own.
// The one place that knows the HTTP library: the local backend and the tests' own servers go
// through it.
class HttpServer {
 public:
  using Handler = std::function<void(const HttpRequest& request, HttpResponse& response)>;
  struct Config {
    int threads = 8;           // answers in parallel; a slow answer holds one
    int keepAliveSeconds = 5;  // how long an idle connection stays open
    // HTTPS with this certificate and key (PEM files) when both are set.
    std::string certificateFile;
    std::string keyFile;
  };

  // Throws std::runtime_error when HTTPS is asked of a build without it.
  explicit HttpServer(const Config& config);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Routes, set before Start: `pattern` is a regular expression that the whole path matches.
  void Get(const std::string& pattern, Handler handler);
  void Post(const std::string& pattern, Handler handler);
  void Options(const std::string& pattern, Handler handler);
  // Sees every answer before it goes out, routed or not, and may add headers to it.
  void SetBeforeAnswer(Handler handler);
  // Told of every answer once it went out.
  void SetLogger(
      std::function<void(const std::string& method, const std::string& path, int status)> logger);

  // Listens on `port` of 127.0.0.1 (0: any free one; a port in use is refused) and serves
  // from a thread of its own. Returns the port, 0 when it cannot be had.
  int Start(int port = 0);
  // Stops listening and waits for the answers under way.
  void Stop();

  // `text` as a query value, its reserved bytes as %XX (as the server decodes it).
  static std::string EscapeQueryValue(const std::string& text);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lm::localbackend
