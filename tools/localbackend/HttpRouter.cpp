/*
 * Matches requests to handlers by method and path, and holds the address, header and query text
 * helpers that go with that. Routes are tried in the order they were added, and the first match
 * wins. Dispatch runs the before-routing check, then a route or a 404, and both ways end in
 * Finish, which calls the answer hook and then the logger. Dispatch only reads the router's
 * members, so they must be set before requests arrive.
 */
#include "localbackend/HttpRouter.h"

#include <algorithm>
#include <cctype>

namespace lm::localbackend {
namespace {

// The four-iterator form of std::equal makes names of different lengths unequal. The casts are
// needed because std::tolower is undefined for negative char values.
bool SameName(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// A caller cannot tell an absent header from one with an empty value.
std::string FindHeader(const std::vector<std::pair<std::string, std::string>>& headers,
                       const std::string& name) {
  for (const auto& [key, value] : headers) {
    if (SameName(key, name)) return value;
  }
  return {};
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Query text decoded as a form does: "+" is a space, a malformed escape stays as it is.
std::string Decode(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text, so a trailing "%4" is copied as it stands. "%41" gives
    // 4 * 16 + 1 = 65, the letter A.
    const int high = i + 2 < text.size() && text[i] == '%' ? HexDigit(text[i + 1]) : -1;
    const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
    if (low >= 0) {
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += text[i] == '+' ? ' ' : text[i];
    }
  }
  return out;
}

}  // namespace

HttpRequest HttpRequest::ForUrl(std::string method, const std::string& url) {
  HttpRequest request;
  request.method = std::move(method);
  // Without a scheme the host starts at 0: "h:1/a?x=1+2&y" gives the Host "h:1", the path "/a",
  // and a query where x is "1 2" and y is empty.
  const size_t scheme = url.find("://");
  const size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
  const size_t pathStart = std::min(url.find_first_of("/?", hostStart), url.size());
  request.headers.emplace_back("Host", url.substr(hostStart, pathStart - hostStart));
  // With no "?" this is the end of the text, so the loop below does not run. An address without a
  // path gets "/".
  const size_t queryStart = std::min(url.find('?', pathStart), url.size());
  request.path =
      queryStart > pathStart ? url.substr(pathStart, queryStart - pathStart) : std::string(1, '/');
  size_t at = queryStart + 1;
  while (at < url.size()) {
    const size_t end = std::min(url.find('&', at), url.size());
    const std::string pair = url.substr(at, end - at);
    const size_t equals = std::min(pair.find('='), pair.size());
    if (!pair.empty())
      request.query.emplace(Decode(pair.substr(0, equals)),
                            equals < pair.size() ? Decode(pair.substr(equals + 1)) : "");
    at = end + 1;
  }
  return request;
}

std::string HttpRequest::Header(const std::string& name) const {
  return FindHeader(headers, name);
}

std::string HttpResponse::Header(const std::string& name) const {
  return FindHeader(headers, name);
}

void HttpRouter::Get(const std::string& pattern, Handler handler) {
  routes_.push_back({"GET", std::regex(pattern), std::move(handler)});
}

void HttpRouter::Post(const std::string& pattern, Handler handler) {
  routes_.push_back({"POST", std::regex(pattern), std::move(handler)});
}

void HttpRouter::Options(const std::string& pattern, Handler handler) {
  routes_.push_back({"OPTIONS", std::regex(pattern), std::move(handler)});
}

void HttpRouter::SetBeforeRouting(
    std::function<bool(const HttpRequest& request, HttpResponse& response)> check) {
  beforeRouting_ = std::move(check);
}

void HttpRouter::SetBeforeAnswer(Handler handler) {
  beforeAnswer_ = std::move(handler);
}

void HttpRouter::SetLogger(Logger logger) {
  logger_ = std::move(logger);
}

void HttpRouter::Dispatch(HttpRequest request, HttpResponse& response) const {
  if (beforeRouting_ && beforeRouting_(request, response)) {
    Finish(request, response);
    return;
  }
  const auto route = std::find_if(routes_.begin(), routes_.end(), [&request](const Route& r) {
    std::smatch found;
    if (r.method != request.method || !std::regex_match(request.path, found, r.pattern))
      return false;
    // `request` is Dispatch's own copy, so the groups can be stored in it for the handler.
    request.matches.assign(found.begin(), found.end());
    return true;
  });
  if (route != routes_.end()) {
    route->handler(request, response);
  } else {
    response.status = 404;
  }
  Finish(request, response);
}

void HttpRouter::Finish(const HttpRequest& request, HttpResponse& response) const {
  // The hook may still change the status, so the logger comes after it.
  if (beforeAnswer_) beforeAnswer_(request, response);
  if (logger_) logger_(request.method, request.path, response.status);
}

std::string EscapeQueryValue(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // "a b+" becomes "a%20b%2B". The plus has to be escaped because Decode reads a bare one as a
    // space.
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

}  // namespace lm::localbackend
