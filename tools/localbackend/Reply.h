#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace lm::localbackend {

// An answer of the emulated services: HTTP status, content type and body.
struct Reply {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;

  // The backend's success envelope around `data`.
  static Reply Data(const nlohmann::json& data);
  // The backend's error shape: HTTP code and status, the error's name and number, a message and
  // optional details (field name to a list of messages).
  static Reply Error(int http, const std::string& name, int code, const std::string& message,
                     const nlohmann::json& details = nullptr);
  static Reply Text(int status, std::string text);
};

}  // namespace lm::localbackend
