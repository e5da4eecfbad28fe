#pragma once

#include <stdexcept>
#include <string>

namespace lm {

// A call made at a moment when the object cannot take it (a programming error).
class InvalidOperationError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// An argument that must not be empty was empty.
class ArgumentNullError : public std::invalid_argument {
 public:
  ArgumentNullError(const std::string& message, std::string paramName)
      : std::invalid_argument(message), paramName_(std::move(paramName)) {}
  const std::string& paramName() const { return paramName_; }

 private:
  std::string paramName_;
};

}  // namespace lm
