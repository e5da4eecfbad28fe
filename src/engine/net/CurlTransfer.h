#pragma once

#include <curl/curl.h>

#include <string>

#include "engine/net/WebRequest.h"
#include "engine/net/WebTransfer.h"

namespace lm {

// The libcurl side of one request: its easy handle set up from the request, and what arrives.
// Only the web system and its operations see it.
struct CurlTransfer : WebTransfer {
  // The largest body kept; a longer answer fails rather than filling memory.
  static constexpr size_t kMaxBodyBytes = 8u << 20;

  explicit CurlTransfer(const WebRequest& request);
  ~CurlTransfer() override;

  // The answer once libcurl reports the transfer done with `result`.
  WebResponse Finish(CURLcode result);

  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string query;  // of the address: kept out of error texts, it may hold keys
  std::string received;
  std::string statusLine;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

}  // namespace lm
