#include "engine/net/WebRequest.h"

namespace lm {

WebRequest WebRequest::Get(std::string url) {
  WebRequest request;
  request.url = std::move(url);
  return request;
}

WebRequest WebRequest::Post(std::string url, std::string body, const std::string& contentType) {
  WebRequest request;
  request.method = Method::Post;
  request.url = std::move(url);
  request.body = std::move(body);
  request.headers.emplace_back("Content-Type", contentType);
  return request;
}

}  // namespace lm
